// The pipe section's file record: byte-exact round trips of the current version, records of
// older versions written field by field (10, 52, 77, and every gate up to 90), ".SPD" files
// without the exhaust-air valves, the conversions of older files, and damaged counts.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "RohrTestSupport.h"
#include "components/CUeberStroem.h"
#include "model/ModelTestTables.h"

using namespace orvtest;

namespace {

// A section whose calculation records the test can fill.
class CRecordSchorn : public CTestSchorn {
public:
    void AddRun(double te) {
        for (auto *list : {&m_RechnenV, &m_RechnenS}) {
            auto rec = std::make_unique<CRechnen>();
            rec->m_Te.SetValue(te);
            rec->m_Massenstrom = 0.02;
            list->Add(std::move(rec));
        }
        m_Lauf = static_cast<short>(m_RechnenV.GetSize() - 1);
    }
};

std::vector<uint8_t> Store(CRohr &r, const char *name = nullptr) {
    CMemFile file;
    if (name)
        file.SetFilePath(name);
    CArchive ar(&file, CArchive::store);
    r.Serialize(ar);
    return file.Detach();
}

uint64_t Load(CRohr &r, std::vector<uint8_t> bytes, int version = CArchive::kCurrentVersion,
              const char *name = nullptr) {
    CMemFile file(std::move(bytes));
    if (name)
        file.SetFilePath(name);
    CArchive ar(&file, CArchive::load);
    ar.SetDateiVersion(version);
    r.Serialize(ar);
    return ar.GetRemaining();
}

// The record of an empty sub-object as a file of that version holds it: as many zero bytes
// as reading such a record consumes (empty texts, zero counts, zero values).
template <class T> std::vector<uint8_t> EmptyRecord(int version) {
    T fresh;
    std::vector<uint8_t> zeros(1 << 16, 0);
    const uint64_t left = LoadObject(fresh, zeros, version);
    return std::vector<uint8_t>((1 << 16) - left, 0);
}

CBauart MakeBauart(const char *name, int seed) {
    CBauart b;
    b.m_Name = name;
    b.m_dWandDicke = 0.01 * seed;
    b.m_dWert2 = 2.5;
    b.m_dRauigkeit = 0.001;
    b.m_dRauigkeitAussen = 0.002;
    b.m_nCode1 = static_cast<int16_t>(seed);
    b.m_nCode2 = -3;
    b.m_nA = 7;
    b.m_dB = 1.25;
    b.m_nC = 9;
    b.m_nD = 11;
    for (int i = 0; i < 5; ++i) {
        b.m_nSchichtCode[i] = static_cast<int16_t>(i + seed);
        b.m_dSchichtDicke[i] = 0.02 * i;
        b.m_nSchichtNr[i] = 100 + i;
    }
    return b;
}

// Writes a section record field by field, the way the program of an older version did.
class OldRecord {
public:
    explicit OldRecord(int version, const char *bauart = "Mauerwerk")
        : m_v(version), m_bauart(bauart), m_ar(&m_file, CArchive::store) {}

    // Runs with their two calculation records each: the first record's k is 100 plus the
    // run, the second's 200 plus the run.
    OldRecord &Runs(int n) {
        m_runs = n;
        return *this;
    }
    // An overflow opening with its (empty) record, from version 85.
    OldRecord &Overflow() {
        m_overflow = true;
        return *this;
    }

    std::vector<uint8_t> Build(bool withValves) {
        Text("Mauerwerk");
        Dbl(10.0); // L
        Dbl(9.0);  // H
        if (m_v >= 11)
            Dbl(12.0);
        Shrt(0); // QForm
        for (double d : {0.2, 0.0314, 0.628, 0.0, 0.0})
            Dbl(d);
        Shrt(5); // WandArt
        // Wangendicke, Dha, Wdw, AnteilFrei, LFrei, AnteilKalt, LKalt, Rauigkeit, ZetaSumme,
        // AlphaA, Tu, RauigkeitAussen, LSchacht, DickeInnen, DickeDaemm
        for (double d : {0.05, 0.3, 0.4, 30.0, 3.0, 20.0, 2.0, 0.001, 0.5, 8.0, 15.0, 0.002, 0.0, 0.03, 0.0})
            Dbl(d);
        Text("");
        Shrt(0); // SchichtModus: the wall was a construction
        Dbl(90.0);
        Shrt(0);
        Text("");
        Shrt(0);
        Dbl(0.0);
        Shrt(0);
        for (int i = 0; i < 8; ++i)
            Dbl(0.0);
        Raw(EmptyRecord<CZeta>(m_v));
        Raw(EmptyRecord<CWdw>(m_v));
        Raw(EmptyRecord<CZeta>(m_v));
        Dbl(0.0); // ANachbar
        // duct flag, LSumme, LaengenEingabe, BauartIndex x3, Lauf, status, HatEintritt,
        // Nutzen x3, HerstellerSys, AufBauEWert, list lengths
        m_ar << int32_t(0) << 10.0;
        for (int32_t i : {0, 0, -1, -1})
            m_ar << i;
        m_ar << int32_t(m_runs - 1);
        for (int32_t i : {1, 0, 1, 1, 1, 0, 4, 1, 0, 0})
            m_ar << i;
        // one construction record of that version
        m_ar << CString(m_bauart) << 0.24 << 0.0 << 0.005 << 0.0 << int32_t(1) << int32_t(2) << int32_t(3)
             << 1.5;
        if (m_v >= 14)
            m_ar << int32_t(4);
        if (m_v >= 35)
            m_ar << int32_t(5);
        for (int i = 0; i < 5; ++i)
            m_ar << int32_t(i) << 0.01 << int32_t(i + 1);
        // no combustion-air duct; from version 87 the run index once more, as 16 bits, then
        // the calculation records of every run
        if (m_v >= 87)
            m_ar << int16_t(m_runs - 1);
        for (int i = 0; i < m_runs; ++i) {
            CalculationRecord(100.0 + i);
            CalculationRecord(200.0 + i);
        }
        if (m_v >= 9)
            m_ar << int32_t(1); // IstAufsatz
        if (m_v >= 24 && withValves)
            Raw(EmptyRecord<CAbluftVentil>(m_v));
        if (m_v >= 53) {
            Dbl(40.0); // AnteilWarm
            Dbl(4.0);  // LWarm
        }
        if (m_v >= 56) {
            for (int i = 0; i < 4; ++i)
                Dbl(0.0);
            for (int32_t i : {0, 1, 0, 1, 0})
                m_ar << i;
        }
        if (m_v >= 65)
            for (const char *s : {"T200", "N1/N2", "1", "O", "W", "TR00"})
                m_ar << CString(s);
        if (m_v >= 66)
            m_ar << int32_t(3);
        if (m_v >= 78) {
            Dbl(1.5);  // LRaum
            Dbl(12.5); // AnteilRaum
        }
        if (m_v >= 85) {
            m_ar << int32_t(m_overflow ? 1 : 0);
            if (m_overflow)
                Raw(EmptyRecord<CUeberStroem>(m_v));
        }
        if (m_v >= 90)
            m_ar << int32_t(1); // SchachtFrei
        EXPECT_LT(m_v, 91) << "the writer knows the items up to version 90";
        return m_file.Detach();
    }

private:
    // A calculation record of the version: its first value k, the rest empty.
    void CalculationRecord(double k) {
        Dbl(k);
        const std::vector<uint8_t> empty = EmptyRecord<CRechnen>(m_v);
        const size_t valueRecord = 8 + 2 + 2 + 4; // value, state, unit, enabled flag
        Raw(std::vector<uint8_t>(empty.begin() + valueRecord, empty.end()));
    }
    void Tail() { m_ar << int16_t(0) << uint16_t(0) << int32_t(1); }
    void Dbl(double d) {
        m_ar << d;
        Tail();
    }
    void Shrt(int32_t v) {
        m_ar << v;
        Tail();
    }
    void Text(const char *s) {
        m_ar << CString(s);
        Tail();
    }
    void Raw(const std::vector<uint8_t> &b) { m_ar.Write(b.data(), b.size()); }

    int m_v;
    const char *m_bauart;
    int m_runs = 0;
    bool m_overflow = false;
    CMemFile m_file;
    CArchive m_ar;
};

class CRohrSerializeTest : public testing::Test {
protected:
    RohrTestEnv env;
};

} // namespace

TEST_F(CRohrSerializeTest, CurrentRecordRoundTripsByteExactly) {
    CRecordSchorn a;
    a.m_BauartName.SetValue("Edelstahlrohr");
    a.m_KennzHersteller.SetValue("K\xC3\xBC"); // "Kü"
    a.m_L.SetValue(7.5);
    a.m_H.SetValue(7.0);
    MakeRound(a, 0.2, 0.001);
    a.m_LRaum.SetValue(1.5);
    a.m_UaSchacht.SetValue(0.9);
    a.m_HatEintritt = 1;
    a.m_BauartIndex[1] = 1;
    a.m_HerstellerSysSchacht = 4;
    a.m_SchachtFrei = 1;
    a.m_IstAufsatz = 1;
    a.m_VersatzModus[2] = 3;
    a.BauartListe(0).Add(std::make_unique<CBauart>(MakeBauart("A", 1)));
    a.BauartListe(2).Add(std::make_unique<CBauart>(MakeBauart("B", 2)));
    a.BauartListe(2).Add(std::make_unique<CBauart>(MakeBauart("C", 3)));
    a.AddRun(180.0);
    a.AddRun(150.0);
    a.m_DinBezeichnung.m_Temperatur = "T200";
    a.m_DinBezeichnung.m_Waermewid = "TR12";
    a.m_HatUeberStroem = 1;
    a.SetUeberStroem(std::make_unique<CUeberStroem>());
    a.SetOwnerStatus(VRQ_OK);

    const auto bytes = Store(a);
    CRecordSchorn b;
    EXPECT_EQ(Load(b, bytes), 0u);
    EXPECT_EQ(Store(b), bytes);

    EXPECT_EQ(b.m_Lauf, 1);
    ASSERT_EQ(b.GetRechnenCount(), 2);
    EXPECT_DOUBLE_EQ(b.GetRechnenV(1)->m_Te.GetValue(), 150.0);
    EXPECT_EQ(b.GetRechnenS(0)->GetGrunddaten(), &env.aufbau.GetGrunddaten());
    EXPECT_EQ(b.BauartListe(0).GetSize(), 1);
    ASSERT_EQ(b.BauartListe(2).GetSize(), 2);
    EXPECT_TRUE(*b.BauartListe(2)[1] == MakeBauart("C", 3));
    EXPECT_EQ(b.m_KennzHersteller.GetValue(), "K\xC3\xBC");
    EXPECT_EQ(b.m_DinBezeichnung.m_Waermewid, "TR12");
    EXPECT_NE(b.GetUeberStroem(), nullptr);
    EXPECT_EQ(b.GetOwnerStatus(), VRQ_OK);
    EXPECT_EQ(b.m_VersatzModus[2], 3);
    EXPECT_DOUBLE_EQ(b.m_LRaum.GetValue(), 1.5); // stored, not recomputed

    // Reading into a section that already holds records replaces them.
    EXPECT_EQ(Load(b, bytes), 0u);
    EXPECT_EQ(b.BauartListe(2).GetSize(), 2);
    EXPECT_EQ(b.GetRechnenCount(), 2);
}

TEST_F(CRohrSerializeTest, ItemsOfLaterVersionsEndTheRecordInTheirOrder) {
    // From the end of a current record: the shaft system (66), the room zone (78), the
    // overflow flag (85), the free shaft flag (90), the manufacturer's designation (109), the
    // shaft's outer perimeter and outer diameter (115). A value record is the value, then
    // state (16 bits), shown unit (16 bits) and enabled flag (32 bits).
    CRecordSchorn a;
    a.m_HerstellerSysSchacht = 4;
    a.m_LRaum.SetValue(1.5);
    a.m_AnteilRaum.SetValue(12.5);
    a.m_SchachtFrei = 1;
    a.m_KennzHersteller.SetValue("K");
    a.m_UaSchacht.SetValue(0.9);
    a.m_DhaSchacht.SetValue(0.95);
    const auto bytes = Store(a);
    const size_t tail = 4 + 16 + 16 + 4 + 4 + (1 + 1 + 8) + 16 + 16;
    ASSERT_GT(bytes.size(), tail);
    size_t pos = bytes.size() - tail;
    auto i32 = [&] {
        int32_t v = 0;
        std::memcpy(&v, &bytes[pos], 4);
        pos += 4;
        return v;
    };
    auto dbl = [&] {
        double v = 0.0;
        std::memcpy(&v, &bytes[pos], 8);
        pos += 8 + 8; // the value and its common part
        return v;
    };
    EXPECT_EQ(i32(), 4);
    EXPECT_EQ(dbl(), 1.5);
    EXPECT_EQ(dbl(), 12.5);
    EXPECT_EQ(i32(), 0); // no overflow opening: no record follows
    EXPECT_EQ(i32(), 1);
    EXPECT_EQ(bytes[pos], 1);
    EXPECT_EQ(bytes[pos + 1], 'K');
    pos += 1 + 1 + 8;
    EXPECT_EQ(dbl(), 0.9);
    EXPECT_EQ(dbl(), 0.95);
    EXPECT_EQ(pos, bytes.size());
}

TEST_F(CRohrSerializeTest, StoringKeepsTheWallOfAConcentricSection) {
    // The record notes whether the wall keeps the resistance limit of concentric sections;
    // working that out must not touch the wall's results of the last calculation, or a
    // second save would write another record.
    RohrTestEnv ring("[Global]\r\nRingSpalt=0\r\n");
    CRecordSchorn a;
    a.m_Bauart = 3;
    a.m_Dh.SetValue(0.1);
    SCHICHT &l = a.m_Wand.m_Schicht[0];
    l.m_Dicke.SetValue(0.01);
    l.m_nWlzRechnen = 0;
    l.m_Wdw.SetValue(0.5);
    a.m_Wand.m_Wdw.SetValue(0.3);
    a.m_Wand.m_Dicke.SetValue(0.02);
    const auto first = Store(a);
    EXPECT_TRUE(a.m_InGrenzWdw);
    EXPECT_DOUBLE_EQ(a.m_Wand.m_Wdw.GetValue(), 0.3);
    EXPECT_DOUBLE_EQ(a.m_Wand.m_Dicke.GetValue(), 0.02);
    EXPECT_EQ(Store(a), first);

    // a layer still without its conductivity cannot be evaluated: saving and opening go on,
    // the section is simply not taken as within the limit
    l.m_nWlzRechnen = 1;
    l.m_Wlz.SetValue(0.0);
    ASSERT_THROW(a.IsWithinGrenzWdw(), CCalcExeption);
    std::vector<uint8_t> unfinished;
    ASSERT_NO_THROW(unfinished = Store(a));
    EXPECT_FALSE(a.m_InGrenzWdw);
    CRecordSchorn b;
    b.m_InGrenzWdw = true;
    ASSERT_NO_THROW(Load(b, unfinished));
    EXPECT_FALSE(b.m_InGrenzWdw);
    EXPECT_EQ(b.m_Wand.m_Schicht[0].m_nWlzRechnen, 1);
    EXPECT_EQ(Store(b), unfinished);
}

TEST_F(CRohrSerializeTest, RunsAndTheirCalculationRecords) {
    CRecordSchorn none;
    const size_t empty = Store(none).size();
    CRecordSchorn two;
    two.AddRun(100.0);
    const size_t oneRun = Store(two).size();
    two.AddRun(110.0);
    two.AddRun(120.0);
    const size_t threeRuns = Store(two).size();
    // every run adds its pair of records, alternating the two lists
    const size_t pair = oneRun - empty;
    EXPECT_GT(pair, 0u);
    EXPECT_EQ(threeRuns - empty, 3 * pair);

    // a run index without its records cannot be written
    two.m_Lauf = 3;
    EXPECT_THROW(Store(two), CInvalidArgException);
}

TEST_F(CRohrSerializeTest, ConstructionRecordOfEveryVersion) {
    const CBauart b = MakeBauart("Schamotte", 5);
    const auto bytes = StoreObject(const_cast<CBauart &>(b));
    CBauart back;
    EXPECT_EQ(LoadObject(back, bytes), 0u);
    EXPECT_TRUE(back == b);

    // codes are 32-bit in the file and 16-bit in the record
    HandArchive old13;
    old13.Text("X").F64(0.1).F64(0.2).F64(0.3).F64(0.4).I32(70000).I32(-2).I32(6).F64(1.5);
    for (int i = 0; i < 5; ++i)
        old13.I32(i).F64(0.5).I32(i);
    CBauart r13;
    r13.m_nC = 99;
    r13.m_nD = 98;
    EXPECT_EQ(LoadObject(r13, old13.Bytes(), 13), 0u);
    EXPECT_EQ(r13.m_nC, 0);  // not stored before version 14
    EXPECT_EQ(r13.m_nD, 98); // not stored before version 35: keeps its value
    EXPECT_EQ(r13.m_nCode1, static_cast<int16_t>(70000));
    EXPECT_EQ(r13.m_nA, 6);

    HandArchive old34;
    old34.Text("X").F64(0.1).F64(0.2).F64(0.3).F64(0.4).I32(1).I32(2).I32(6).F64(1.5).I32(8);
    for (int i = 0; i < 5; ++i)
        old34.I32(i).F64(0.5).I32(i);
    CBauart r34;
    EXPECT_EQ(LoadObject(r34, old34.Bytes(), 34), 0u);
    EXPECT_EQ(r34.m_nC, 8);
    EXPECT_EQ(r34.m_nD, 0);
}

TEST_F(CRohrSerializeTest, Version10HasNoInstallationHeight) {
    CRecordSchorn fresh;
    const double defined = fresh.m_Aufbauhoehe.GetValue();
    CRecordSchorn r;
    r.m_Aufbauhoehe.SetValue(defined);
    EXPECT_EQ(Load(r, OldRecord(10).Build(true), 10), 0u);
    EXPECT_DOUBLE_EQ(r.m_Aufbauhoehe.GetValue(), defined);
    EXPECT_DOUBLE_EQ(r.m_L.GetValue(), 10.0);
    EXPECT_EQ(r.m_IstAufsatz, 1);
    ASSERT_EQ(r.BauartListe(0).GetSize(), 1);
    EXPECT_EQ(r.BauartListe(0)[0]->m_nC, 0);
    EXPECT_EQ(r.m_AufBauEWert, 4);
}

TEST_F(CRohrSerializeTest, ConstructionRecordsEndingAnOldFileAreRead) {
    // Before version 9 nothing follows the construction records: a record of version 8 ends
    // with them, and one with an empty name is shorter than any of version 14 and later.
    CRecordSchorn r;
    EXPECT_EQ(Load(r, OldRecord(8, "").Build(false), 8), 0u);
    ASSERT_EQ(r.BauartListe(0).GetSize(), 1);
    EXPECT_TRUE(r.BauartListe(0)[0]->m_Name.IsEmpty());
    EXPECT_DOUBLE_EQ(r.BauartListe(0)[0]->m_dSchichtDicke[4], 0.01);
    EXPECT_EQ(r.m_IstAufsatz, 0);
}

TEST_F(CRohrSerializeTest, EveryGateUpToVersion77) {
    // the record's gates: 9 top-piece mark, 11 installation height, 14 and 35 codes of the
    // construction record, 24 exhaust-air valves, 53 warm zone, 56 zone values, 65 the
    // designation, 66 the shaft's system; each version reads exactly its own items
    env.doc.roomVentilated = 1;
    for (int v : {2, 8, 9, 10, 11, 13, 14, 23, 24, 34, 35, 48, 52, 53, 55, 56, 64, 65, 66, 77}) {
        SCOPED_TRACE(testing::Message() << "version " << v);
        CRecordSchorn r;
        r.m_HerstellerSysSchacht = 9;
        EXPECT_EQ(Load(r, OldRecord(v).Build(true), v), 0u) << "the whole record was read";
        EXPECT_DOUBLE_EQ(r.m_L.GetValue(), 10.0);
        EXPECT_EQ(r.m_IstAufsatz, v >= 9 ? 1 : 0);
        EXPECT_EQ(r.m_Aufbauhoehe.GetValue() == 12.0, v >= 11);
        ASSERT_EQ(r.BauartListe(0).GetSize(), 1);
        const CBauart &b = *r.BauartListe(0)[0];
        EXPECT_EQ(b.m_nC, v >= 14 ? 4 : 0);
        EXPECT_EQ(b.m_nD == 5, v >= 35);
        // the room is ventilated, so a warm zone the file holds is kept
        EXPECT_EQ(r.m_LWarm.GetValue() == 4.0, v >= 53);
        EXPECT_EQ(r.m_DinBezeichnung.m_Kondensat == "W", v >= 65);
        EXPECT_EQ(r.m_HerstellerSysSchacht, v >= 66 ? 3 : 9);
    }
}

TEST_F(CRohrSerializeTest, EveryGateFromVersion78To90) {
    // the record's later gates: 78 the room zone, 79 / 80 / 84 longer calculation records, 85
    // the overflow flag (a record follows only when it is set), 87 the run index once more as
    // 16 bits ahead of the calculation records, 90 the free shaft flag; each version reads
    // exactly its own items, with no run, and with two runs of records
    for (int v : {78, 79, 80, 83, 84, 85, 86, 87, 88, 89, 90}) {
        for (int runs : {0, 2}) {
            SCOPED_TRACE(testing::Message() << "version " << v << ", " << runs << " runs");
            OldRecord old(v);
            old.Runs(runs);
            if (runs > 0)
                old.Overflow();
            CRecordSchorn r;
            uint64_t left = 1;
            EXPECT_NO_THROW(left = Load(r, old.Build(true), v));
            EXPECT_EQ(left, 0u) << "the whole record was read";
            EXPECT_EQ(r.m_HerstellerSysSchacht, 3);
            EXPECT_DOUBLE_EQ(r.m_LRaum.GetValue(), 1.5); // stored, not worked out
            EXPECT_DOUBLE_EQ(r.m_AnteilRaum.GetValue(), 12.5);
            EXPECT_EQ(r.m_HatUeberStroem, v >= 85 && runs > 0 ? 1 : 0);
            EXPECT_EQ(r.GetUeberStroem() != nullptr, v >= 85 && runs > 0);
            EXPECT_EQ(r.m_SchachtFrei, v >= 90 ? 1 : 0);
            EXPECT_EQ(r.m_Lauf, runs - 1);
            ASSERT_EQ(r.GetRechnenCount(), runs);
            for (int i = 0; i < runs; ++i) {
                EXPECT_DOUBLE_EQ(r.GetRechnenV(i)->m_k.GetValue(), 100.0 + i) << "run " << i;
                EXPECT_DOUBLE_EQ(r.GetRechnenS(i)->m_k.GetValue(), 200.0 + i) << "run " << i;
            }
        }
    }
}

TEST_F(CRohrSerializeTest, Version52ConvertsTheWallAndTheZones) {
    CFakeModelTables tables;
    BauartRecord mw;
    mw.bezeichnung = "Mauerwerk";
    mw.sysnr = 13;
    tables.bauart[7] = mw;
    CScopedModelTables scope(&tables);

    CRecordSchorn r;
    r.m_Wand.m_Schicht[2].m_Dicke.SetValue(0.1);
    r.m_Wand.m_Schicht[2].m_Name.SetValue("Luft");
    EXPECT_EQ(Load(r, OldRecord(52).Build(true), 52), 0u);
    EXPECT_DOUBLE_EQ(r.m_Aufbauhoehe.GetValue(), 12.0);
    // zones: not ventilated, so the rest of the length is the warm zone
    EXPECT_DOUBLE_EQ(r.m_LWarm.GetValue(), 5.0);
    EXPECT_DOUBLE_EQ(r.m_AnteilWarm.GetValue(), 50.0);
    EXPECT_DOUBLE_EQ(r.m_LRaum.GetValue(), 0.0);
    // the wall: construction without kind, so the first layer takes thickness and resistance
    const SCHICHT &s = r.m_Wand.m_Schicht[0];
    EXPECT_EQ(s.m_Name.GetValue(), "Mauerwerk");
    EXPECT_DOUBLE_EQ(s.m_Dicke.GetValue(), 0.05);
    EXPECT_DOUBLE_EQ(s.m_Wdw.GetValue(), 0.4);
    EXPECT_EQ(s.m_nInUse, 1);
    EXPECT_EQ(s.m_nSysNr, 13);
    EXPECT_EQ(s.m_nTempAbh, 1); // use flag of list 1
    EXPECT_EQ(s.m_nWlzRechnen, 0);
    EXPECT_EQ(s.m_nTabelle, 0);
    EXPECT_TRUE(r.m_Wand.m_Schicht[2].m_Name.GetValue().IsEmpty());
    EXPECT_DOUBLE_EQ(r.m_Wand.m_Schicht[2].m_Dicke.GetValue(), 0.0);
}

TEST_F(CRohrSerializeTest, Version77GetsOnlyItsRoomZone) {
    env.doc.roomVentilated = 1;
    CRecordSchorn r;
    EXPECT_EQ(Load(r, OldRecord(77).Build(true), 77), 0u);
    EXPECT_DOUBLE_EQ(r.m_LWarm.GetValue(), 4.0); // read from the file
    EXPECT_DOUBLE_EQ(r.m_AnteilWarm.GetValue(), 40.0);
    EXPECT_DOUBLE_EQ(r.m_LRaum.GetValue(), 1.0); // 10 - 2 - 3 - 4
    EXPECT_DOUBLE_EQ(r.m_AnteilRaum.GetValue(), 10.0);
    EXPECT_EQ(r.m_DinBezeichnung.m_Kondensat, "W");
    EXPECT_EQ(r.m_HerstellerSysSchacht, 3);
    EXPECT_EQ(r.m_HatUeberStroem, 0);
}

TEST_F(CRohrSerializeTest, SpdFilesCarryNoExhaustAirValves) {
    env.doc.roomVentilated = 1;
    CRecordSchorn r;
    EXPECT_EQ(Load(r, OldRecord(77).Build(false), 77, "/tmp/Projekt.Spd"), 0u);
    EXPECT_DOUBLE_EQ(r.m_LWarm.GetValue(), 4.0);
    // the same bytes as an ordinary project would read a valves' record that is not there
    CRecordSchorn other;
    EXPECT_ANY_THROW(Load(other, OldRecord(77).Build(false), 77, "/tmp/Projekt.ov1"));

    // a current ".SPD" record is shorter by the valves' record and reads back
    CRecordSchorn a;
    const auto spd = Store(a, "x.SPD");
    const auto normal = Store(a, "x.ov1");
    EXPECT_EQ(normal.size() - spd.size(), StoreObject(a.m_AbluftVentile).size());
    CRecordSchorn b;
    EXPECT_EQ(Load(b, spd, CArchive::kCurrentVersion, "x.spd"), 0u);
}

TEST_F(CRohrSerializeTest, OldLayerNamesAreCutAtTheirTab) {
    CRecordSchorn r;
    r.m_SchichtModus.SetValue(1);
    r.m_Wand.m_Schicht[1].m_Name.SetValue("Mineralwolle  x\t17");
    r.m_Wand.m_Schicht[1].m_nTempAbh = 1;
    r.m_Wand.m_Schicht[3].m_Dicke.SetValue(0.02);
    r.ConvertOldWall();
    EXPECT_EQ(r.m_Wand.m_Schicht[1].m_Name.GetValue(), "Mineralwolle");
    // no material table: the name is not known, its values do not depend on temperature
    EXPECT_EQ(r.m_Wand.m_Schicht[1].m_nTempAbh, 0);
    EXPECT_EQ(r.m_Wand.m_Schicht[0].m_nInUse, 1);
}

TEST_F(CRohrSerializeTest, DamagedCountsAreRefused) {
    CRecordSchorn a;
    auto bytes = Store(a);
    // the run index of item 19 sits 16 ints before the end of the fixed part: find it by
    // writing a record with a known run index and comparing
    CRecordSchorn b;
    b.AddRun(100.0);
    const auto withRun = Store(b);
    size_t pos = 0;
    while (pos < bytes.size() && bytes[pos] == withRun[pos])
        ++pos;
    ASSERT_LT(pos + 4, bytes.size());
    for (int32_t bad : {-2, 40000, 0x7FFFFFFF}) {
        auto damaged = bytes;
        for (int k = 0; k < 4; ++k)
            damaged[pos + k] = static_cast<uint8_t>(static_cast<uint32_t>(bad) >> (8 * k));
        CRecordSchorn r;
        EXPECT_THROW(Load(r, damaged), CArchiveException) << bad;
    }
    // list lengths beyond what the file can hold
    auto huge = bytes;
    for (int k = 0; k < 4; ++k)
        huge[pos + 8 * 4 + 4 + k] = 0x7F; // list 1 length
    CRecordSchorn r;
    EXPECT_THROW(Load(r, huge), CArchiveException);
}
