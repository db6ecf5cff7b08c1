// Feeds damaged tables to the table engine: a .DBF and (optionally) its .DBT, opened,
// read field by field, indexed, sought, queried, and on request written and packed.
// Input: 1 byte of flags (1 with a memo file, 2 write), 4 bytes of .DBF length, the
// .DBF bytes, the .DBT bytes. Every failure must come with a message naming the file.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/xbase/Data4.h"
#include "platform/xbase/Field4.h"
#include "platform/xbase/Relate4.h"

namespace {

using fuzzsupport::Write;

// One folder per process, removed when the process ends.
const std::string &Folder() {
    static const fuzzsupport::TempFolder folder("fuzz_dbf");
    return folder.path;
}

// A failure must say which file it concerns.
void CheckNamed(const Code4 &code, int rc) {
    if (rc < 0 && code.errorText().find(Folder()) == std::string::npos)
        __builtin_trap();
}

void ReadAll(Data4 &d, std::vector<Field4> &fields) {
    Code4 &code = *d.codeBase();
    for (int rc = d.top(); rc == r4success; rc = d.skip()) {
        for (Field4 &f : fields) {
            (void)f.str();
            (void)f.getDouble();
            (void)f.getLong();
            (void)f.getTrue();
            const std::string_view memo = f.memoStr();
            (void)memo.size();
            CheckNamed(code, f.memoStatus());
        }
        (void)d.deleted();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 5)
        return 0;
    const uint8_t flags = data[0];
    size_t dbfLen = static_cast<size_t>(data[1]) | (static_cast<size_t>(data[2]) << 8) |
                    (static_cast<size_t>(data[3]) << 16) | (static_cast<size_t>(data[4]) << 24);
    data += 5;
    size -= 5;
    if (dbfLen > size)
        dbfLen = size;
    const std::string base = Folder() + "/f";
    std::filesystem::remove_all(Folder());
    std::filesystem::create_directories(Folder());
    Write(base + ".DBF", data, dbfLen);
    if (flags & 1)
        Write(base + ".DBT", data + dbfLen, size - dbfLen);

    Code4 code;
    code.lockAttempts = 1;
    Data4 d;
    int rc = d.open(code, base);
    CheckNamed(code, rc);
    if (rc != r4success)
        return 0;

    std::vector<Field4> fields(static_cast<size_t>(d.numFields()));
    std::string charField, numField;
    for (int j = 0; j < d.numFields(); ++j) {
        fields[static_cast<size_t>(j)].initNumber(d, j + 1);
        const FieldDesc4 &f = d.fields()[static_cast<size_t>(j)];
        if (f.type == 'C' && charField.empty())
            charField = f.name;
        if (f.type == 'N' && numField.empty())
            numField = f.name;
    }
    ReadAll(d, fields);

    // Tags over the first text and number fields, in both directions.
    std::vector<std::string> exprs;
    if (!charField.empty())
        exprs.push_back("UPPER(LEFT(" + charField + ",3))+TRIM(" + charField + ")");
    if (!numField.empty()) {
        exprs.push_back(numField);
        exprs.push_back("STR(" + numField + ",8,2)");
    }
    std::vector<Tag4info> tags;
    for (size_t i = 0; i < exprs.size(); ++i)
        tags.push_back(Tag4info{i == 0 ? "A" : i == 1 ? "B" : "C", exprs[i], {}, false, i == 2});
    rc = d.indexOpen(tags);
    CheckNamed(code, rc);
    for (int t = 0; t < d.numTags(); ++t) {
        d.select(d.tagAt(t)->name());
        for (rc = d.bottom(); rc == r4success; rc = d.skip(-1)) {
        }
        d.seek("AB");
        d.seekNext("AB");
        d.seek(1.5);
        d.seekNextDouble(1.5);
    }

    Relate4 rel(d);
    Cond4 cond;
    if (!charField.empty())
        cond = Cond4::text(charField, Cond4::Ge, "M");
    if (!numField.empty())
        cond = cond || Cond4::number(numField, Cond4::Lt, 5);
    CheckNamed(code, rel.querySet(cond));
    if (!numField.empty())
        rel.sortSet(numField);
    rel.skipEnable(true);
    for (rc = rel.top(); rc == r4success; rc = rel.skip()) {
    }
    for (rc = rel.bottom(); rc == r4success; rc = rel.skip(-1)) {
    }

    if ((flags & 2) && !d.isReadOnly()) {
        if (d.go(1) == r4success) {
            for (Field4 &f : fields) {
                CheckNamed(code, f.memoAssign("neu"));
                f.assignDouble(-12.5);
            }
            d.deleteRec();
            CheckNamed(code, d.flush());
        }
        CheckNamed(code, d.appendBlank());
        CheckNamed(code, d.pack());
        d.close();
        rc = d.open(code, base);
        CheckNamed(code, rc);
        if (rc == r4success) {
            for (int j = 0; j < d.numFields(); ++j)
                fields[static_cast<size_t>(j)].initNumber(d, j + 1);
            ReadAll(d, fields);
        }
    }
    d.close();
    return 0;
}
