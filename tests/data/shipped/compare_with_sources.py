#!/usr/bin/env python3
"""Reads every table the build wrote from data/<TABLE>.csv with dbfread, a dBASE reader we
did not write, and compares each record with its source row.

Usage: compare_with_sources.py <source folder> <table folder>
Exit 0 when all agree, 1 on a difference, 77 when dbfread is not installed.
"""
import csv
import os
import sys

try:
    import dbfread
except ImportError:
    sys.exit(77)


def unescape(s):
    out, i = [], 0
    while i < len(s):
        if s[i] == "\\":
            out.append({"n": "\n", "r": "\r", "t": "\t", "\\": "\\"}[s[i + 1]])
            i += 2
        else:
            out.append(s[i])
            i += 1
    return "".join(out)


def main(src, tables):
    failures = 0
    checked = 0
    for name in sorted(os.listdir(src)):
        if not name.endswith(".csv") or name == "fuel_composition.csv":
            continue
        table = name[:-4]
        with open(os.path.join(src, name), encoding="utf-8") as f:
            rows = list(csv.DictReader(l for l in f if not l.startswith("#")))
        dbf = dbfread.DBF(os.path.join(tables, table + ".DBF"), encoding="cp1252",
                          char_decode_errors="strict")
        types = {fld.name: fld.type for fld in dbf.fields}
        records = list(dbf)
        if len(records) != len(rows):
            print("%s: %d records, source has %d rows" % (table, len(records), len(rows)))
            failures += 1
            continue
        for n, (rec, row) in enumerate(zip(records, rows), 1):
            for field, text in row.items():
                got = rec[field]
                kind = types[field]
                if kind == "N":
                    ok = (got is None and text == "") or (got is not None and text != "" and
                                                          abs(float(got) - float(text)) < 1e-9)
                elif kind == "L":
                    ok = got == (text == "T") if text else got in (None, False)
                elif kind == "M":
                    # dbfread takes a dBASE IV memo block's length (which counts the 8-byte
                    # block header) as the length of the text: the rest reads as NULs
                    ok = (got or "").rstrip("\0") == unescape(text)
                else:
                    ok = got == text
                if not ok:
                    print("%s record %d %s: %r, source %r" % (table, n, field, got, text))
                    failures += 1
        checked += 1
    print("%d tables compared, %d differences" % (checked, failures))
    return 1 if failures or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
