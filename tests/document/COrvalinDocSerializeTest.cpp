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
        const std::vector<uint8_t> first = doc.StoreToBytes();
        EXPECT_EQ(FirstInt(first), 118);

        CRecordingView view;
        COrvalinDoc back;
        back.AddView(&view);
        back.LoadFromBytes(first, "Anlage.ov3");
        back.RemoveView(&view);
        EXPECT_TRUE(view.commands.empty()) << "a current file posts no calculation";
        EXPECT_EQ(back.m_bBerechnet, 1);
        EXPECT_EQ(back.m_bMehrfach, mehrfach ? 1 : 0);
        EXPECT_EQ(back.GetTuev(), 0);
        EXPECT_EQ(back.GetGrenzen(), 2);
        EXPECT_EQ(back.m_nWert82, 4711);
        EXPECT_EQ(back.m_nWert87, 3);
        EXPECT_EQ(back.GetBemerkung(), doc.GetBemerkung());
        ASSERT_EQ(back.m_arWaerme.GetSize(), doc.m_arWaerme.GetSize());
        ASSERT_GE(back.m_arWaerme.GetSize(), mehrfach ? 3 : 2);
        for (int i = 0; i < back.m_arWaerme.GetSize(); ++i) {
            EXPECT_DOUBLE_EQ(back.m_arWaerme.GetAt(i)->m_Qn.GetValue(), 20.0 + i);
            EXPECT_EQ(back.m_arWaerme.GetAt(i)->m_LetzterFall, 1);
            EXPECT_EQ(back.m_arWaerme.GetAt(i)->GetFaelle(1).GetSize(), 2);
        }
        EXPECT_EQ(back.m_arVerb.GetSize(), doc.m_arVerb.GetSize());
        EXPECT_EQ(back.m_arSchorn.GetSize(), doc.m_arSchorn.GetSize());
        EXPECT_EQ(back.m_OberflTemp.m_strName, CString("Abschnitt Ö"));
        EXPECT_EQ(back.GetSchatten() != nullptr, true);
        EXPECT_EQ(back.StoreToBytes(), first);
    }
}

TEST(COrvalinDocSerializeTest, CurrentFileVersionBelongsToTheArchive) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    BuildSoProject(doc);
    const std::vector<uint8_t> bytes = doc.StoreToBytes();
    const int before = g_DateiVersion;
    COrvalinDoc back;
    back.LoadFromBytes(bytes, "a.ov1");
    EXPECT_EQ(g_DateiVersion, before) << "the program-wide mirror is restored after the archive";
    EXPECT_EQ(g_nFileVersion, 118);
}

// ---------------------------------------------------------------- older records

TEST(COrvalinDocSerializeTest, HeatGeneratorRecordsOfOlderVersions) {
    DocumentTestEnv env;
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
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OldWaerme old;
        old.v = c.v;
        old.spd = c.spd;
        old.brst = c.storedFuel;
        const std::vector<uint8_t> bytes = WriteOldWaermeRecord(old);
        CMemFile file(bytes);
        file.SetFilePath(c.spd ? "alt.spd" : "alt.ov1");
        CArchive ar(&file, CArchive::load);
        ar.SetDateiVersion(c.v);
        CWaerme w(&aufbau);
        w.m_DBGeprueft = 1;
        w.Serialize(ar);
        EXPECT_EQ(ar.GetRemaining(), 0u) << "the whole record was read";
        EXPECT_EQ(w.m_Brst.GetValue(), c.expectIndex);
        EXPECT_EQ(w.m_Hersteller.GetValue(), CString("Hersteller"));
        EXPECT_DOUBLE_EQ(w.m_Qn.GetValue(), 24.0);
        EXPECT_EQ(w.m_MVorgabe.GetValue(), 0) << "a prescribed mass flow is never kept";
        EXPECT_EQ(w.m_DBGeprueft, c.v >= 71 ? 7 : 0);
        EXPECT_DOUBLE_EQ(w.m_LuftAbgas.GetValue(), c.v >= 88 ? 0.75 : 0.9);
        EXPECT_EQ(w.m_LuftAnschluss.GetValue(), c.v >= 88 ? 0 : 1);
        EXPECT_EQ(w.m_ZusatzText, CString(c.v >= 32 && !c.spd ? "Zusatz" : ""));
        EXPECT_EQ(w.m_ZusatzNr, c.v >= 82 && !c.spd ? 42 : 0);
        if (!c.spd) {
            EXPECT_EQ(w.m_Gruppe.GetValue(), 3);
        }
        EXPECT_DOUBLE_EQ(w.m_ExtraWert, c.v >= 107 ? 1.25 : 0.0);
        if (c.v >= 118) {
            EXPECT_DOUBLE_EQ(w.m_ALuft.GetValue(), 0.5);
        }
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
    w.m_Brst.SetValue(4); // fuel code 6
    w.m_MVorgabe.SetValue(1);
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    w.Serialize(ar);
    EXPECT_EQ(w.m_MVorgabe.GetValue(), 0);
    // the fuel is written as its code, not its row
    CMemFile in(file.Data());
    CArchive rd(&in, CArchive::load);
    CWaerme back(&aufbau);
    back.Serialize(rd);
    EXPECT_EQ(back.m_Brst.GetValue(), 4);
    EXPECT_EQ(rd.GetRemaining(), 0u);
    EXPECT_EQ(back.m_LetzterFall, -1);
    EXPECT_EQ(back.GetFaelle(0).GetSize(), 0);
}

TEST(COrvalinDocSerializeTest, CalculatedFileOfVersion117IsCalculatedAgain) {
    DocumentTestEnv env;
    const std::vector<uint8_t> bytes = WriteOldDocument117(/*berechnet=*/1, /*en13384=*/0);
    CRecordingView view;
    COrvalinDoc doc;
    doc.AddView(&view);
    doc.LoadFromBytes(bytes, "alt.ov1");
    doc.RemoveView(&view);
    EXPECT_EQ(doc.m_bBerechnet, 0);
    EXPECT_EQ(doc.m_nEN13384, 1);
    EXPECT_EQ(doc.GetTuev(), 0);
    EXPECT_EQ(doc.GetGrenzen(), 1);
    EXPECT_EQ(doc.m_nKondensation, 1);
    EXPECT_EQ(doc.m_nWert82, 82);
    EXPECT_EQ(doc.m_nStartIndex, 2);
    EXPECT_EQ(std::count(view.commands.begin(), view.commands.end(), ID_BERECHNUNG), 1);
    ASSERT_GE(doc.m_arWaerme.GetSize(), 1);
    EXPECT_EQ(doc.m_arWaerme.GetAt(0)->GetOwnerStatus(), 2)
        << "an appliance beyond its limits is checked again";
    // the air area of an older file comes from the connection
    EXPECT_GT(doc.m_arWaerme.GetAt(0)->m_ALuft.GetValue(), -1.0);

    // not calculated: nothing is posted
    CRecordingView quiet;
    COrvalinDoc other;
    other.AddView(&quiet);
    other.LoadFromBytes(WriteOldDocument117(0, 1), "alt.ov1");
    other.RemoveView(&quiet);
    EXPECT_TRUE(quiet.commands.empty());
}

TEST(COrvalinDocSerializeTest, PrintModeLeavesShadowAndPostsNothing) {
    DocumentTestEnv env;
    CRecordingView view;
    COrvalinDoc doc;
    doc.AddView(&view);
    COrvalinDoc::SetPrintMode(true);
    doc.LoadFromBytes(WriteOldDocument117(1, 0), "alt.ov1");
    COrvalinDoc::SetPrintMode(false);
    doc.RemoveView(&view);
    EXPECT_TRUE(view.commands.empty());
}

// ---------------------------------------------------------------- damaged files

TEST(COrvalinDocSerializeTest, DamagedArchivesChangeNothing) {
    DocumentTestEnv env;
    COrvalinDoc source;
    BuildSoProject(source);
    const std::vector<uint8_t> good = source.StoreToBytes();

    COrvalinDoc target;
    BuildMfProject(target);
    target.StoreToBytes();
    const std::vector<uint8_t> before = target.StoreToBytes();

    std::vector<std::vector<uint8_t>> damaged;
    damaged.push_back({});
    for (size_t n = 1; n < good.size(); n += 1 + n / 8)
        damaged.emplace_back(good.begin(), good.begin() + static_cast<long>(n));
    std::vector<uint8_t> tail = good;
    tail.push_back(0);
    damaged.push_back(tail);
    std::vector<uint8_t> future = good;
    future[0] = 119;
    damaged.push_back(future);
    const std::string text = "ABGASANLAGE <WRZ BELEGUNG=1>";
    damaged.emplace_back(text.begin(), text.end());
    std::vector<uint8_t> noise(4096);
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
    damaged.push_back(noise);

    for (const auto &bytes : damaged) {
        SCOPED_TRACE(bytes.size());
        EXPECT_ANY_THROW(target.LoadFromBytes(bytes, "x.ov3"));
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
    const size_t lenA = MakeUpLength(one.m_AufBauE), lenB = MakeUpLength(two.m_AufBauE);
    for (int dir = 0; dir < 2; ++dir) {
        const auto &host = dir ? b : a;
        const auto &guest = dir ? a : b;
        const size_t hostLen = dir ? lenB : lenA, guestLen = dir ? lenA : lenB;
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
    COrvalinDoc::SetPrintMode(true);
    for (const std::vector<uint8_t> &good : {so.StoreToBytes(), mf.StoreToBytes()})
        for (size_t pos = 0; pos < good.size(); pos += 1 + pos / 64) {
            for (uint8_t value : {uint8_t(0xFF), uint8_t(0x7F)}) {
                std::vector<uint8_t> bytes = good;
                bytes[pos] = value;
                COrvalinDoc doc;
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
        doc.m_LuftVerbund.m_strName = "Verbund aus der Datei";
        doc.m_LuftVerbund.SetOwnerStatus(status);
        const std::vector<uint8_t> bytes = doc.StoreToBytes();
        COrvalinDoc back;
        back.m_LuftVerbund.m_strName = "eigener Verbund";
        back.LoadFromBytes(bytes, "a.ov1");
        EXPECT_EQ(back.m_LuftVerbund.m_strName,
                  CString(status ? "Verbund aus der Datei" : "eigener Verbund"));
        EXPECT_EQ(back.m_LuftVerbund.GetOwnerStatus(), status);
        // the copy of a document follows the same rule
        COrvalinDoc copy;
        copy.m_LuftVerbund.m_strName = "Ziel";
        copy.CopyDocument(doc);
        EXPECT_EQ(copy.m_LuftVerbund.m_strName, CString(status ? "Verbund aus der Datei" : "Ziel"));
    }
}
