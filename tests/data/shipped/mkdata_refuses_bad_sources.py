#!/usr/bin/env python3
"""Runs the table writer on sources with one fault each and checks that it stops with the
file and line, and that the tables already in the output folder stay as they were.

Usage: mkdata_refuses_bad_sources.py <orv_mkdata> <source folder>
"""
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

FAULTS = [
    # (file, text to replace, replacement, what the message must name)
    ("MATERIAL.csv", "Aluminium,15,", "Aluminium,15x,", "MATERIAL.csv:"),
    ("MATERIAL.csv", "Aluminium,15,F", "Aluminium,15,X", "logical"),
    ("MATERIAL.csv", "Aluminium,15,", "A" * 51 + ",15,", "longer than"),
    ("MATERIAL.csv", "BEZ,MATNR", "BEZ,MATNUMMER", "no field MATNUMMER"),
    ("MATERIAL.csv", "Aluminium,15,F,T,F,F,F", "Aluminium,15,F,T,F,F", "cells"),
    ("BRST.csv", ",1994,", ",199400,", "does not fit"),
    ("MATKENNW.csv", "5,0,0.0610,200.0,0", "5,0,0.06105,200.0,0", "decimals"),
    ("INFODB.csv", "Legende Funktionsnachweis\\r", "Legende Funktionsnachweis\\q", "escape"),
    ("SONST.csv", "ZETA,Knick,;3;1;1;0;90", "ZETA,\"Knick,;3;1;1;0;90", "SONST.csv:"),
    ("SONST.csv", "@r=0.005 m", "\"@r=0.005 m", "not closed"),
    ("pictures/40.pic", "rect 60 120 300 200", "rectangle 60 120 300 200", "unknown command"),
    ("pictures/40.pic", "size 400 300", "size 400 3x0", "not a whole number"),
    ("pictures/40.pic", "brush 255 220 180", "brush 256 220 180", "colour"),
    ("ORVPICT.csv", "emf:pictures/40.pic", "emf:pictures/missing.pic", "cannot be read"),
]


def main(tool, src):
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        good_out = os.path.join(tmp, "good")
        if subprocess.run([tool, src, good_out]).returncode != 0:
            print("the shipped sources are refused")
            return 1
        for name, old, new, expect in FAULTS:
            bad_src = os.path.join(tmp, "src")
            out = os.path.join(tmp, "out")
            shutil.rmtree(bad_src, ignore_errors=True)
            shutil.rmtree(out, ignore_errors=True)
            shutil.copytree(src, bad_src)
            shutil.copytree(good_out, out)
            path = os.path.join(bad_src, name)
            with open(path, encoding="utf-8") as f:
                text = f.read()
            if old not in text:
                print("%s: the test's text %r is not in the source" % (name, old))
                failures += 1
                continue
            with open(path, "w", encoding="utf-8") as f:
                f.write(text.replace(old, new, 1))
            run = subprocess.run([tool, bad_src, out], capture_output=True, text=True)
            if run.returncode == 0 or expect not in run.stderr or name not in run.stderr:
                print("%s with %r: exit %d, message %r" % (name, new, run.returncode, run.stderr))
                failures += 1
            same = filecmp.dircmp(good_out, out)
            if same.left_only or same.right_only or filecmp.cmpfiles(good_out, out, os.listdir(good_out),
                                                                      shallow=False)[1:] != ([], []):
                print("%s with %r: the tables in the output folder changed" % (name, new))
                failures += 1
            if os.path.exists(out + ".new"):
                print("%s with %r: the work folder was left behind" % (name, new))
                failures += 1
    print("%d faults, %d failures" % (len(FAULTS), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
