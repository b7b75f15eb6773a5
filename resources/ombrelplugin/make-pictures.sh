#!/bin/sh
# Draws the program's own pictures with ImageMagick: the four 16x15 images of the main tabs
# (bitmap 162, transparent colour magenta) and the window icon of resource 20001.
set -e
cd "$(dirname "$0")"

# Images: 0 charts, 1 fan, 2 configuration switches, 3 information.
convert -size 64x15 xc:'#FF00FF' +antialias \
  -fill none -stroke '#404040' -draw "line 1,1 1,13" -draw "line 1,13 14,13" \
  -stroke '#D03020' -draw "polyline 2,11 5,11 8,5 11,5 14,2" \
  -stroke '#2050C0' -draw "polyline 2,8 5,8 8,10 14,10" \
  -stroke '#404040' -fill '#A0C8F0' -draw "circle 23,7 23,1" \
  -stroke none -fill '#2060B0' \
  -draw "polygon 23,7 20,1 26,2" -draw "polygon 23,7 29,8 26,12" -draw "polygon 23,7 18,11 17,5" \
  -fill '#303030' -draw "rectangle 22,6 24,8" \
  -stroke '#404040' -fill '#FFFFFF' -draw "rectangle 33,1 46,13" \
  -stroke '#808080' -draw "line 35,4 44,4" -draw "line 35,10 44,10" \
  -stroke '#303030' -fill '#30A040' -draw "rectangle 40,2 42,6" -fill '#E0A020' -draw "rectangle 36,8 38,12" \
  -stroke '#204080' -fill '#3070D0' -draw "circle 56,7 56,1" \
  -stroke none -fill '#FFFFFF' -draw "rectangle 55,6 57,11" -draw "rectangle 55,3 57,4" \
  -type TrueColor BMP3:MainTabs.bmp

# Icon: a room unit with a blue display and a fan symbol, in 32x32 and 16x16.
convert -size 32x32 xc:none \
  -fill '#FFFFFF' -stroke '#506070' -strokewidth 2 -draw "roundrectangle 3,2 28,29 4,4" \
  -fill '#2E7BC4' -stroke none -draw "rectangle 7,6 24,13" \
  -fill '#FFFFFF' -draw "rectangle 9,8 13,11" -draw "rectangle 16,8 22,11" \
  -fill '#2060B0' -draw "circle 16,21 16,16" -fill '#FFFFFF' \
  -draw "polygon 16,21 13,16 19,17" -draw "polygon 16,21 21,23 17,25" -draw "polygon 16,21 11,24 12,19" \
  icon32.png
convert icon32.png -resize 16x16 icon16.png
convert icon16.png icon32.png OmbrelPlugIn.ico
rm -f icon16.png icon32.png
