#!/usr/bin/env python3
"""Dumps a dBASE table as read by dbfread, an independent reader, for the table tests.

Usage: dbfread_dump.py layout|records <file.dbf>
  layout:  "V <version hex> <record count>" then "F <name> <type> <length> <decimals>" per field
  records: "R <recno> <deleted 0|1>" then "<field index> <kind> <hex of value>" per field,
           kind N none, S text (latin-1 bytes), F number (repr), D date (iso), L logical (T/F)
Exit 77 when dbfread is not installed.
"""
import sys

try:
    import dbfread
except ImportError:
    sys.exit(77)


def value(v):
    if v is None:
        return "N", ""
    if isinstance(v, bool):
        return "L", ("T" if v else "F").encode().hex()
    if isinstance(v, (int, float)):
        return "F", repr(float(v)).encode().hex()
    if isinstance(v, bytes):
        return "S", v.hex()
    if isinstance(v, str):
        return "S", v.encode("latin-1").hex()
    return "D", v.isoformat().encode().hex()


def main():
    mode, path = sys.argv[1], sys.argv[2]
    # Records as lists of (name, value): a table may hold two fields of one name.
    table = dbfread.DBF(path, encoding="latin-1", load=False, char_decode_errors="strict",
                        recfactory=list)
    if mode == "layout":
        print("V %02x %d" % (table.header.dbversion, table.header.numrecords))
        for f in table.fields:
            print("F %s %s %d %d" % (f.name, f.type, f.length, f.decimal_count))
        return
    n = 0
    for deleted, records in ((0, table.records), (1, table.deleted)):
        for rec in records:
            n += 1
            print("R %d" % deleted)
            for i, (_, v) in enumerate(rec):
                kind, text = value(v)
                print("%d %s %s" % (i, kind, text))


main()
