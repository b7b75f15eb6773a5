#!/bin/sh
# Draws the program's pictures with ImageMagick: the set-point correction diagram (bitmap 155),
# the product picture of the splash screen and about box, and the window icon.
set -e
cd "$(dirname "$0")"

# Correction scale: bars rising on both sides of the 0 mark, one step width marked dXS.
convert -size 426x148 xc:'#F4F6FA' \
  -fill none -stroke '#8090A8' -strokewidth 1 -draw "line 20,112 406,112" \
  -stroke none -fill '#9DB4D8' \
  -draw "rectangle 233,96 259,111" -draw "rectangle 263,80 289,111" -draw "rectangle 293,64 319,111" \
  -draw "rectangle 323,48 349,111" -draw "rectangle 353,32 379,111" \
  -fill '#E3A48C' \
  -draw "rectangle 167,96 193,111" -draw "rectangle 137,80 163,111" -draw "rectangle 107,64 133,111" \
  -draw "rectangle 77,48 103,111" -draw "rectangle 47,32 73,111" \
  -stroke '#203050' -strokewidth 2 -draw "line 213,22 213,118" \
  -stroke '#203050' -strokewidth 1 -draw "line 233,118 233,128" -draw "line 259,118 259,128" \
  -draw "line 236,124 256,124" -fill '#203050' -draw "polygon 233,124 239,121 239,127" \
  -draw "polygon 259,124 253,121 253,127" \
  -stroke none -font Helvetica-Bold -pointsize 15 -fill '#203050' \
  -annotate +208+141 '0' -font Helvetica -pointsize 13 -annotate +264+141 'dXS' \
  -font Helvetica-Bold -pointsize 18 -fill '#B05030' -annotate +24+28 '-' -fill '#3060A0' -annotate +392+28 '+' \
  -type TrueColor BMP3:SetpointCorrection.bmp

# Product picture: white field for the texts on the left, the room unit and a fan on the right.
convert -size 480x300 gradient:'#FFFFFF-#E4ECF6' \
  -fill '#1F4E8C' -stroke none -draw "rectangle 0,262 480,300" \
  -fill '#2E7BC4' -draw "rectangle 0,256 480,262" \
  -fill '#FFFFFF' -stroke '#7A8CA6' -strokewidth 2 -draw "roundrectangle 345,76 465,236 14,14" \
  -fill '#D9E6F2' -stroke '#7A8CA6' -strokewidth 1 -draw "roundrectangle 361,96 449,136 6,6" \
  -fill '#2E7BC4' -stroke none -draw "rectangle 373,108 395,124" -draw "rectangle 401,108 423,124" \
  -fill '#F0F4F8' -stroke '#7A8CA6' -strokewidth 2 -draw "circle 405,188 405,160" \
  -fill '#E05A2A' -stroke none -draw "circle 405,188 405,182" \
  -stroke '#E05A2A' -strokewidth 3 -draw "line 405,188 422,171" \
  -fill '#9DB4D8' -stroke none \
  -draw "ellipse 200,180 40,14 0,360" -draw "ellipse 200,180 14,40 0,360" \
  -fill '#1F4E8C' -draw "circle 200,180 200,172" \
  -fill none -stroke '#9DB4D8' -strokewidth 2 -draw "circle 200,180 200,124" \
  -type TrueColor BMP3:omb_splash.bmp

# Window icon: the fan of the picture on a blue tile.
convert -size 64x64 xc:none -fill '#1F4E8C' -draw "roundrectangle 2,2 61,61 10,10" \
  -fill '#FFFFFF' -draw "ellipse 32,32 24,8 0,360" -draw "ellipse 32,32 8,24 0,360" \
  -fill '#E05A2A' -draw "circle 32,32 32,26" \
  -define icon:auto-resize=32,16 omb_icon.ico
