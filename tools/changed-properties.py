#!/usr/bin/env python3
"""Prints the configuration properties that differ between two `lnshost network dump` files of one
device, a line each: block, type and index, then the old and the new value (formatted, then raw)."""
import json
import sys


def properties(path):
    with open(path, encoding="utf-8") as f:
        device = json.load(f)
    found = {}
    for block in device["blocks"]:
        for p in block["properties"]:
            found[(block["index"], p["index"])] = (block["name"], p)
    return found


def value(p):
    return "%s (raw %s)" % (p["formatted"], p["raw"]) if p else "none"


def main(before_path, after_path):
    before, after = properties(before_path), properties(after_path)
    changed = 0
    for key in sorted(set(before) | set(after)):
        block, old = before.get(key, (None, None))
        block, new = after.get(key, (block, None))
        if old and new and old["raw"] == new["raw"]:
            continue
        p = new or old
        print("   %s %s index %d: %s -> %s" % (block, p["type"], p["index"], value(old), value(new)))
        changed += 1
    if not changed:
        print("   nothing changed")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: changed-properties.py BEFORE.json AFTER.json")
    main(sys.argv[1], sys.argv[2])
