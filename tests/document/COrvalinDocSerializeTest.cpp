// The project archive: byte-identical round trips of single- and multiple-occupancy
// projects, the records of older files, damaged files, the make-up that does not fit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "DocumentTestSupport.h"
#include "ProjectFileTestSupport.h"
#include "platform/mfc/CArchive.h"
#include "values/BrstTabelle.h"

using namespace orvtest;

namespace {

// Reads the first four bytes as a little-endian int, the place of the file version in an archive.
// Shorter input gives -1, which can't be mistaken for a version.
int FirstInt(const std::vector<uint8_t> &bytes) {
    return bytes.size() < 4 ? -1
                            : static_cast<int>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24);
}

} // namespace

TEST(COrvalinDocSerializeTest, ProjectsRoundTripByteIdentical) {
    DocumentTestEnv env;
    for (bool mehrfach : {false, true}) {
        SCOPED_TRACE(mehrfach ? "multiple occupancy" : "single occupancy");
        COrvalinDoc doc;
        if (mehrfach)
            BuildMfProject(doc);
        else
            BuildSoProject(doc);
        doc.StoreToBytes(); // writing links the rooms of a multiple-occupancy project
        // The second store is the reference, since the first one may still change the project by
        // linking its rooms. Taking the first result would compare two different states.
        const std::vector<uint8_t> first = doc.StoreToBytes();
        EXPECT_EQ(FirstInt(first), 118);

        CRecordingView view;
        COrvalinDoc back;
        // The view has to be attached before the read, as a calculation command posted during
        // loading would otherwise go unseen.
        back.AddView(&view);
        back.LoadFromBytes(first, "Anlage.ov3");
        back.RemoveView(&view);
        EXPECT_TRUE(view.commands.empty()) << "a current file posts no calculation";
        EXPECT_EQ(back.IsCalculated(), 1);
        EXPECT_EQ(back.IsMehrfach(), mehrfach ? 1 : 0);
        EXPECT_EQ(back.GetTuev(), 0);
        EXPECT_EQ(back.GetGrenzen(), 2);
        EXPECT_EQ(back.GetWert82(), 4711);
        EXPECT_EQ(back.GetWert87(), 3);
        EXPECT_EQ(back.GetBemerkung(), doc.GetBemerkung());
        ASSERT_EQ(back.Waerme().GetSize(), doc.Waerme().GetSize());
        ASSERT_GE(back.Waerme().GetSize(), mehrfach ? 3 : 2);
        for (int i = 0; i < back.Waerme().GetSize(); ++i) {
            // The builder gives the appliances rising outputs, 20, 21 and so on, so a swapped or
            // skipped record shows up here and not merely in the count.
            EXPECT_DOUBLE_EQ(back.Waerme().GetAt(i)->m_Qn.GetValue(), 20.0 + i);
            // m_LetzterFall is an index: with two stored cases the last one is 1.
            EXPECT_EQ(back.Waerme().GetAt(i)->m_LetzterFall, 1);
            EXPECT_EQ(back.Waerme().GetAt(i)->GetFaelle(1).GetSize(), 2);
        }
        EXPECT_EQ(back.Verb().GetSize(), doc.Verb().GetSize());
        EXPECT_EQ(back.Schorn().GetSize(), doc.Schorn().GetSize());
        EXPECT_EQ(back.OberflTemp().m_strName, CString("Abschnitt Ö"));
        EXPECT_EQ(back.GetSchatten() != nullptr, true);
        // The strongest check of the test: what was read is written again and must match byte for
        // byte, which also covers the fields not compared one by one above.
        EXPECT_EQ(back.StoreToBytes(), first);
    }
}

TEST(COrvalinDocSerializeTest, CurrentFileVersionBelongsToTheArchive) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    BuildSoProject(doc);
    const std::vector<uint8_t> bytes = doc.StoreToBytes();
    // Two globals are involved: g_DateiVersion follows the archive being read and has to return to
    // its former value, while g_nFileVersion stays at the version that is written. Code running
    // after a load must not see the version of the last file.
    const int before = g_DateiVersion;
    COrvalinDoc back;
    back.LoadFromBytes(bytes, "a.ov1");
    EXPECT_EQ(g_DateiVersion, before) << "the program-wide mirror is restored after the archive";
    EXPECT_EQ(g_nFileVersion, 118);
}

// ---------------------------------------------------------------- older records

TEST(COrvalinDocSerializeTest, HeatGeneratorRecordsOfOlderVersions) {
    DocumentTestEnv env;
    // Keeps a known fuel table loaded for the duration of the test. Records store a fuel code,
    // whereas the object holds a row of this table, so expected rows make sense only with it.
    CFuelTableScope fuels;
    CAufBauE aufbau;
    struct Case {
        const char *name;
        int v;
        bool spd;
        int storedFuel;
        int expectIndex;
    };
    // fuel codes of the loaded table by index: 0 1 4 5 6 11 13 14 15 16
    const Case cases[] = {
        {"v60: old fuel code 3 becomes code 1", 60, false, 3, 1},
        {"v60: old code 0 becomes 14", 60, false, 0, 7},
        {"v60: old code 12 becomes 16", 60, false, 12, 9},
        {"v60: codes above 13 stay", 60, false, 16, 9},
        {"v70: index 5 of the older table becomes 3", 70, false, 5, 3},
        {"v70: index 1 stays", 70, false, 1, 1},
        {"v88: fuel code 6", 88, false, 6, 4},
        {"v117: fuel code 11", 117, false, 11, 5},
        {"v117 .SPD: reduced record", 117, true, 13, 6},
        {"v118", 118, false, 15, 8},
    };
    // A record is built in the old layout, read by the current code and compared field by field.
    // Up to three steps lead to the fuel: version 60 turns code 12 into 16, and 16 stands in row
    // 9; version 88 stores code 6, found in row 4. Version 70 stores a row of an older table
    // instead, where 5 becomes 3.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OldWaerme old;
        old.v = c.v;
        old.spd = c.spd;
        old.brst = c.storedFuel;
        const std::vector<uint8_t> bytes = WriteOldWaermeRecord(old);
        CMemFile file(bytes);
        // The ending of the path tells the reader that a record has the reduced .SPD layout, so
        // the name must be set before reading even though no such file exists.
        file.SetFilePath(c.spd ? "alt.spd" : "alt.ov1");
        CArchive ar(&file, CArchive::load);
        // A single record carries no version of its own. In a whole project the leading int
        // supplies it; here it has to be set by hand or the reader would expect another layout.
        ar.SetDateiVersion(c.v);
        CWaerme w(&aufbau);
        // Preset to a value that appears in no expectation: afterwards it must be 7 from the file
        // or, before version 71, 0. Leaving it untouched would fail in both cases.
        w.m_DBGeprueft = 1;
        w.Serialize(ar);
        // Bytes left over mean that writer and reader disagree on the layout of this version, even
        // if the fields read so far look right. In a project the next record would then start at
        // the wrong place.
        EXPECT_EQ(ar.GetRemaining(), 0u) << "the whole record was read";
        EXPECT_EQ(w.m_Brst.GetValue(), c.expectIndex);
        EXPECT_EQ(w.m_Hersteller.GetValue(), CString("Hersteller"));
        EXPECT_DOUBLE_EQ(w.m_Qn.GetValue(), 24.0);
        EXPECT_EQ(w.m_MVorgabe.GetValue(), 0) << "a prescribed mass flow is never kept";
        EXPECT_EQ(w.m_DBGeprueft, c.v >= 71 ? 7 : 0);
        // From version 88 on these two values come from the record. Older ones have none, and the
        // reader fills in 0.9 and 1.
        EXPECT_DOUBLE_EQ(w.m_LuftAbgas.GetValue(), c.v >= 88 ? 0.75 : 0.9);
        EXPECT_EQ(w.m_LuftAnschluss.GetValue(), c.v >= 88 ? 0 : 1);
        // Two conditions meet here: the text exists since version 32 and its number since 82, and
        // the reduced record holds neither, even at version 117.
        EXPECT_EQ(w.m_ZusatzText, CString(c.v >= 32 && !c.spd ? "Zusatz" : ""));
        EXPECT_EQ(w.m_ZusatzNr, c.v >= 82 && !c.spd ? 42 : 0);
        if (!c.spd) {
            EXPECT_EQ(w.m_Gruppe.GetValue(), 3);
        }
        EXPECT_DOUBLE_EQ(w.m_ExtraWert, c.v >= 107 ? 1.25 : 0.0);
        if (c.v >= 118) {
            EXPECT_DOUBLE_EQ(w.m_ALuft.GetValue(), 0.5);
        }
        // Hides the table of the same name from here on. Case data begin with version 117: two
        // cases give the last index 1, and none give -1.
        const int cases = c.v >= 117 ? 2 : 0;
        EXPECT_EQ(w.m_LetzterFall, cases - 1);
        EXPECT_EQ(w.GetFaelle(0).GetSize(), cases);
        EXPECT_EQ(w.GetFaelle(1).GetSize(), cases) << "both case arrays keep one length";
    }
}

TEST(COrvalinDocSerializeTest, HeatGeneratorWritesTheCurrentRecord) {
    DocumentTestEnv env;
    CFuelTableScope fuels;
    CAufBauE aufbau;
    CWaerme w(&aufbau);
    // Row 4 and code 6 differ on purpose. If the row were written in place of the code, reading
    // would look up code 4 and end in row 2.
    w.m_Brst.SetValue(4); // fuel code 6
    w.m_MVorgabe.SetValue(1);
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    w.Serialize(ar);
    // Storing changes the object as well: the prescribed mass flow is switched off in w itself,
    // not just left out of the file.
    EXPECT_EQ(w.m_MVorgabe.GetValue(), 0);
    // the fuel is written as its code, not its row
    CMemFile in(file.Data());
    CArchive rd(&in, CArchive::load);
    CWaerme back(&aufbau);
    back.Serialize(rd);
    EXPECT_EQ(back.m_Brst.GetValue(), 4);
    EXPECT_EQ(rd.GetRemaining(), 0u);
    // A generator without results writes empty case arrays, and reading them gives -1 as the last
    // index, the same state as a record from before the case data.
    EXPECT_EQ(back.m_LetzterFall, -1);
    EXPECT_EQ(back.GetFaelle(0).GetSize(), 0);
}

TEST(COrvalinDocSerializeTest, CalculatedFileOfVersion117IsCalculatedAgain) {
    DocumentTestEnv env;
    // The file says that it is calculated and that the norm flag is off. Both are overridden on
    // reading: results of older rules are dropped and the flag is set to 1.
    const std::vector<uint8_t> bytes = WriteOldDocument117(/*berechnet=*/1, /*en13384=*/0);
    CRecordingView view;
    COrvalinDoc doc;
    doc.AddView(&view);
    doc.LoadFromBytes(bytes, "alt.ov1");
    doc.RemoveView(&view);
    EXPECT_EQ(doc.IsCalculated(), 0);
    EXPECT_EQ(doc.GetEN13384(), 1);
    EXPECT_EQ(doc.GetTuev(), 0);
    EXPECT_EQ(doc.GetGrenzen(), 1);
    EXPECT_EQ(doc.GetKondensation(), 1);
    EXPECT_EQ(doc.GetWert82(), 82);
    EXPECT_EQ(doc.GetStartIndexCode(), 2);
    // Counts the one command instead of comparing the list, so other commands may be posted, but a
    // second calculation may not.
    EXPECT_EQ(std::count(view.commands.begin(), view.commands.end(), ID_BERECHNUNG), 1);
    ASSERT_GE(doc.Waerme().GetSize(), 1);
    EXPECT_EQ(doc.Waerme().GetAt(0)->GetOwnerStatus(), 2)
        << "an appliance beyond its limits is checked again";
    // the air area of an older file comes from the connection
    EXPECT_GT(doc.Waerme().GetAt(0)->m_ALuft.GetValue(), -1.0);

    // not calculated: nothing is posted
    CRecordingView quiet;
    // The counterpart, with the calculated flag at 0: it is the flag that triggers the
    // calculation, not the age of the file alone.
    COrvalinDoc other;
    other.AddView(&quiet);
    other.LoadFromBytes(WriteOldDocument117(0, 1), "alt.ov1");
    other.RemoveView(&quiet);
    EXPECT_TRUE(quiet.commands.empty());
}

TEST(COrvalinDocSerializeTest, EarlyFilesReadTheItemsTheirVersionHolds) {
    // the settings that stand in for what an early file does not hold
    DocumentTestEnv env("[Global]\r\n[Kondensation]\r\nKondensat=1\r\n[Wmin]\r\nWmin=1\r\n"
                        "[Gaskonstante]\r\nR=1\r\n[WDW]\r\nSchichten=0\r\n");
    CFuelTableScope fuels;
    // The file entry lists version, .SPD layout, multiple occupancy, one-room flag and old fuel
    // code. In the first case old code 3 becomes 1 and so row 1; in the third, 12 becomes 16 and
    // so row 9.
    struct Case {
        const char *name;
        OldDocument file;
        int fuelIndex; // the old code mapped to the new one, as row of the loaded table
    };
    // fuel codes of the loaded table by index: 0 1 4 5 6 11 13 14 15 16
    const Case cases[] = {
        {"version 2: no modes, no occupancy flag, no settings", {2, false, false, 1, 3}, 1},
        {"version 48: multiple occupancy, one-room flag of the first room", {48, false, true, 1, 0}, 7},
        {"version 48: the first room not alone", {48, false, true, 0, 12}, 9},
        {"version 52: norm flag and the later devices", {52, false, false, 1, 8}, 2},
        {"version 52 .SPD: the reduced records", {52, true, false, 1, 10}, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int v = c.file.v;
        const std::vector<uint8_t> bytes = WriteOldDocument(c.file);
        CRecordingView view;
        COrvalinDoc doc;
        // The document starts with modes that differ from those in the file, 1 and 0 against 0 and
        // 2. That shows for each item whether it was read or left as it was.
        doc.SetTuev(1);
        doc.SetGrenzen(0);
        doc.SetWert82(82);
        doc.SetWert87(87);
        doc.SetStartIndexCode(3);
        doc.AddView(&view);
        try {
            doc.LoadFromBytes(bytes, c.file.spd ? "alt.SPD" : "alt.ov1");
        } catch (const CException &e) {
            // A refused file is reported as a failure of its own case, and the loop goes on with
            // the next version after detaching the view.
            ADD_FAILURE() << "refused: " << e.what();
            doc.RemoveView(&view);
            continue;
        }
        doc.RemoveView(&view);

        // 2.-6. what the file holds, else the running modes and the settings
        EXPECT_EQ(doc.GetTuev(), v >= 3 ? 0 : 1);
        EXPECT_EQ(doc.GetGrenzen(), v >= 3 ? 2 : 0);
        EXPECT_EQ(doc.IsMehrfach(), c.file.mehrfach ? 1 : 0);
        // The files hold 0 for these three switches and the settings 1, so the number tells the
        // source. Version 2 takes all three from the settings, while 48 and 52 take them from the
        // file.
        EXPECT_EQ(doc.GetKondensation(), v >= 17 ? 0 : 1);
        EXPECT_EQ(doc.GetWmin(), v >= 27 ? 0 : 1);
        EXPECT_EQ(doc.GetGaskonstante(), v >= 43 ? 0 : 1);
        // 8. an old calculated file is calculated again, once
        EXPECT_EQ(doc.IsCalculated(), 0);
        EXPECT_EQ(std::count(view.commands.begin(), view.commands.end(), ID_BERECHNUNG), 1);
        // 12. the heat generators of that version with their old fuel codes
        ASSERT_GE(doc.Waerme().GetSize(), c.file.mehrfach ? 3 : 1);
        for (int i = 0; i < doc.Waerme().GetSize(); ++i) {
            const CWaerme &w = *doc.Waerme().GetAt(i);
            EXPECT_DOUBLE_EQ(w.m_Qn.GetValue(), 24.0) << i;
            EXPECT_EQ(w.m_Brst.GetValue(), c.fuelIndex) << i;
            // 26. checked under older rules: checked again
            EXPECT_EQ(w.GetOwnerStatus(), 2) << i;
        }
        // 15.-16. the rooms of a shared chimney and the one-room flag of the first
        EXPECT_EQ(doc.AufRaumMF().GetSize(), c.file.mehrfach ? 3 : 0);
        // The one-room flag counts with multiple occupancy alone: the single-occupancy files are
        // built with a 1 here and the document must still report 0.
        EXPECT_EQ(doc.IsEinRaum(), c.file.mehrfach ? c.file.einRaum : 0);
        // 25., 27.-30.
        EXPECT_EQ(doc.GetEN13384(), 1);
        EXPECT_EQ(doc.GetSchichten(), 0) << "from the settings before version 81";
        EXPECT_EQ(doc.GetWert82(), 82) << "unchanged before version 94";
        // Differs from its neighbours: the 3 set beforehand is reset to 0, whereas the values 82
        // and 87 survive the read of an early file.
        EXPECT_EQ(doc.GetStartIndexCode(), 0) << "0 before version 99";
        EXPECT_EQ(doc.GetWert87(), 87) << "unchanged before version 103";

        // the file is refused when it ends one byte early or carries one byte more
        for (const bool shorter : {true, false}) {
            // One byte less and one byte more are the smallest errors in length. Refusing both
            // shows that the reader consumes exactly the layout of that version.
            std::vector<uint8_t> damaged = bytes;
            if (shorter)
                damaged.pop_back();
            else
                damaged.push_back(0);
            COrvalinDoc other;
            EXPECT_THROW(other.LoadFromBytes(damaged, c.file.spd ? "alt.SPD" : "alt.ov1"), CException)
                << shorter;
        }
        // and what it was read into is written as a current file
        COrvalinDoc back;
        // The document read from an old file must be complete enough to be stored in the current
        // layout and read again, including the one that came from reduced records.
        back.LoadFromBytes(doc.StoreToBytes(), "neu.ov1");
        EXPECT_EQ(back.IsMehrfach(), doc.IsMehrfach());
        EXPECT_EQ(back.Waerme().GetSize(), doc.Waerme().GetSize());
    }
}

TEST(COrvalinDocSerializeTest, PrintModeLeavesShadowAndPostsNothing) {
    DocumentTestEnv env;
    CRecordingView view;
    COrvalinDoc doc;
    doc.AddView(&view);
    // The mode is static and so shared by all documents. It has to be switched off again right
    // after the read, or later tests in the same process would miss their commands.
    COrvalinDoc::SetPrintMode(true);
    doc.LoadFromBytes(WriteOldDocument117(1, 0), "alt.ov1");
    COrvalinDoc::SetPrintMode(false);
    doc.RemoveView(&view);
    // The same bytes post a calculation in normal mode, as the test of version 117 shows, so the
    // empty list is the effect of the print mode.
    EXPECT_TRUE(view.commands.empty());
}

// ---------------------------------------------------------------- damaged files

TEST(COrvalinDocSerializeTest, DamagedArchivesChangeNothing) {
    DocumentTestEnv env;
    COrvalinDoc source;
    BuildSoProject(source);
    const std::vector<uint8_t> good = source.StoreToBytes();

    // The target holds a project of the other kind than the damaged files, so any part taken over
    // before the error would change its bytes.
    COrvalinDoc target;
    BuildMfProject(target);
    target.StoreToBytes();
    const std::vector<uint8_t> before = target.StoreToBytes();

    std::vector<std::vector<uint8_t>> damaged;
    damaged.push_back({});
    // Cuts the good file at growing distances: lengths 1 to 8 one by one, then 10, 12, 14, 16, 19
    // and so on. The start is covered densely without testing every length of a long file. The
    // full length is left out, as it would load.
    for (size_t n = 1; n < good.size(); n += 1 + n / 8)
        damaged.emplace_back(good.begin(), good.begin() + static_cast<long>(n));
    std::vector<uint8_t> tail = good;
    tail.push_back(0);
    damaged.push_back(tail);
    std::vector<uint8_t> future = good;
    // The first byte is the low one of the version, so 118 becomes 119, one more than the program
    // writes. The remaining bytes are intact, and the refusal must come from the number.
    future[0] = 119;
    damaged.push_back(future);
    const std::string text = "ABGASANLAGE <WRZ BELEGUNG=1>";
    damaged.emplace_back(text.begin(), text.end());
    // The bytes are computed, not drawn at random, so a failure can be repeated with the same
    // input.
    std::vector<uint8_t> noise(4096);
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
    damaged.push_back(noise);

    for (const auto &bytes : damaged) {
        SCOPED_TRACE(bytes.size());
        EXPECT_ANY_THROW(target.LoadFromBytes(bytes, "x.ov3"));
        // A failed read must leave the document as it was, down to the byte. The test stops at the
        // first difference, since the following comparisons would be made against a changed
        // target.
        ASSERT_EQ(target.StoreToBytes(), before);
    }
}

TEST(COrvalinDocSerializeTest, MakeUpThatDoesNotFitIsRefused) {
    DocumentTestEnv env;
    COrvalinDoc one, two;
    BuildSoProject(one, /*anzWrz=*/0);
    BuildSoProject(two, /*anzWrz=*/2);
    const std::vector<uint8_t> a = one.StoreToBytes();
    const std::vector<uint8_t> b = two.StoreToBytes();
    // the make-up follows the seven ints of the document
    const size_t lenA = MakeUpLength(one.AufBauE()), lenB = MakeUpLength(two.AufBauE());
    // Runs the exchange both ways, so the make-up announces once more and once less than the
    // records after it hold.
    for (int dir = 0; dir < 2; ++dir) {
        const auto &host = dir ? b : a;
        const auto &guest = dir ? a : b;
        const size_t hostLen = dir ? lenB : lenA, guestLen = dir ? lenA : lenB;
        // Seven ints of four bytes are the 28 taken from the host. Then comes the guest's make-up,
        // and the host continues behind its own, which may have another length. Each part is well
        // formed, and just the combination is wrong.
        std::vector<uint8_t> spliced(host.begin(), host.begin() + 28);
        spliced.insert(spliced.end(), guest.begin() + 28, guest.begin() + 28 + static_cast<long>(guestLen));
        spliced.insert(spliced.end(), host.begin() + 28 + static_cast<long>(hostLen), host.end());
        COrvalinDoc target;
        EXPECT_ANY_THROW(target.LoadFromBytes(spliced, "x.ov1"));
    }
}

TEST(COrvalinDocSerializeTest, CorruptedBytesAreReadOrRefused) {
    DocumentTestEnv env;
    COrvalinDoc so, mf;
    BuildSoProject(so);
    BuildMfProject(mf);
    // Print mode keeps the many reads from posting commands. It stays on for the whole loop and is
    // switched off after it.
    COrvalinDoc::SetPrintMode(true);
    for (const std::vector<uint8_t> &good : {so.StoreToBytes(), mf.StoreToBytes()})
        for (size_t pos = 0; pos < good.size(); pos += 1 + pos / 64) {
            // In the top byte of an int, 0xFF makes a negative number and 0x7F a huge positive
            // one, the two kinds of count that could lead a reader astray. Positions are taken one
            // by one at first and further apart later, to bound the running time.
            for (uint8_t value : {uint8_t(0xFF), uint8_t(0x7F)}) {
                std::vector<uint8_t> bytes = good;
                bytes[pos] = value;
                COrvalinDoc doc;
                // Both outcomes are allowed: the altered value is read, or the archive is refused
                // with a CException. Another exception, for example from a failed allocation with
                // a wild size, counts as a failure.
                try {
                    doc.LoadFromBytes(bytes, "x.ov1");
                } catch (const CException &) {
                } catch (const std::exception &e) {
                    ADD_FAILURE() << "byte " << pos << " = " << int(value) << ": " << e.what();
                }
            }
        }
    COrvalinDoc::SetPrintMode(false);
}

TEST(COrvalinDocSerializeTest, RoomAirNetworkNeverCheckedIsNotTakenOver) {
    DocumentTestEnv env;
    for (int status : {0, 1}) {
        SCOPED_TRACE(status);
        COrvalinDoc doc;
        BuildSoProject(doc);
        doc.LuftVerbund().m_strName = "Verbund aus der Datei";
        doc.LuftVerbund().SetOwnerStatus(status);
        const std::vector<uint8_t> bytes = doc.StoreToBytes();
        // the document held another project's network before: the read starts it anew
        COrvalinDoc back;
        // The name and the status 1 are set beforehand so that a leftover of the former project
        // can be told from a fresh network.
        back.LuftVerbund().m_strName = "Verbund des vorigen Projekts";
        back.LuftVerbund().SetOwnerStatus(1);
        back.LoadFromBytes(bytes, "a.ov1");
        // With status 0 the name must be empty: neither the one in the file nor the one held
        // before survives. With status 1 the file's network is taken.
        EXPECT_EQ(back.LuftVerbund().m_strName, CString(status ? "Verbund aus der Datei" : ""));
        EXPECT_EQ(back.LuftVerbund().GetOwnerStatus(), status);
        // the copy of a document follows the same rule
        COrvalinDoc copy;
        copy.LuftVerbund().m_strName = "Ziel";
        copy.CopyDocument(doc);
        // Copying an unchecked network leaves the target's own in place, "Ziel", where the read
        // above had cleared it.
        EXPECT_EQ(copy.LuftVerbund().m_strName, CString(status ? "Verbund aus der Datei" : "Ziel"));
    }
}

TEST(COrvalinDocSerializeTest, AReadDoesNotDependOnTheProjectTheDocumentHeld) {
    DocumentTestEnv env;
    COrvalinDoc mf;
    BuildMfProject(mf);
    mf.StoreToBytes();
    const std::vector<uint8_t> bytes = mf.StoreToBytes();
    COrvalinDoc fresh;
    fresh.LoadFromBytes(bytes, "a.ov3");
    // Guards the comparison that follows: with no connecting pieces, equal sizes would prove
    // nothing about the start index.
    ASSERT_GT(fresh.Verb().GetSize(), 0);
    // a document that held a project with another start index of its connecting pieces
    COrvalinDoc reused;
    // The start index affects how connecting pieces are laid out. If the old value were still in
    // force during the read, it could disturb the pieces of the new file, so the result is held
    // against a fresh document.
    reused.SetStartIndexCode(1);
    ASSERT_NO_THROW(reused.LoadFromBytes(bytes, "a.ov3"));
    EXPECT_EQ(reused.Verb().GetSize(), fresh.Verb().GetSize());
    EXPECT_EQ(reused.StoreToBytes(), fresh.StoreToBytes());
}

// Two different projects read in a row into one document: what it then holds and saves, and
// its shadow (the state undo starts from), are those of a fresh read of the second, whatever
// the first held (here a checked room-air network, which the second has not).
TEST(COrvalinDocSerializeTest, ReadingTwoProjectsInARowKeepsNothingOfTheFirst) {
    DocumentTestEnv env;
    COrvalinDoc first;
    BuildMfProject(first);
    first.LuftVerbund().m_strName = "Verbund des ersten Projekts";
    // Status 1 is needed for the network to be taken over on reading; without it the first project
    // would leave nothing behind that the second read has to clear.
    first.LuftVerbund().SetOwnerStatus(1);
    first.Projekt().m_Nummer.SetValue("Erstes");
    const std::vector<uint8_t> a = first.StoreToBytes();
    COrvalinDoc second;
    BuildSoProject(second);
    second.Projekt().m_Nummer.SetValue("Zweites");
    const std::vector<uint8_t> b = second.StoreToBytes();
    // Runs both orders, so a single-occupancy project is read over a multiple one and the reverse.
    for (const auto *order : {&a, &b}) {
        const std::vector<uint8_t> &one = *order, &two = order == &a ? b : a;
        COrvalinDoc fresh;
        fresh.LoadFromBytes(two, "zwei");
        COrvalinDoc reused;
        reused.LoadFromBytes(one, "eins");
        reused.LoadFromBytes(two, "zwei");
        EXPECT_EQ(reused.StoreToBytes(), fresh.StoreToBytes())
            << (order == &a ? "first, then second" : "second, then first");
        ASSERT_NE(reused.GetSchatten(), nullptr);
        // The shadow is a document too and can be stored the same way. If it kept parts of the
        // first project, undo would bring them back although the visible document is right.
        EXPECT_EQ(reused.GetSchatten()->StoreToBytes(), fresh.GetSchatten()->StoreToBytes());
    }
}
