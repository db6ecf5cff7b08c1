#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "components/CErgebnis_MF.h"
#include "model/CAufBauE.h"
#include "model/DataObjectTestSupport.h"
#include "platform/mfc/Exceptions.h"
#include "values/ValueTestGuards.h"

using namespace orvtest;

namespace {

// A distinct number for every value of every cell: matrix m, row i, column j, value v.
double CellValue(int m, int i, int j, int v) {
    return m * 1000 + i * 100 + j * 10 + v + 0.25;
}
double SectionValue(int k, int v) {
    return 5000 + k * 10 + v + 0.5;
}

// Fills every stored field with distinct numbers and the fields that are not stored too.
void Fill(CErgebnis_MF &r) {
    for (int m = 0; m < CErgebnis_MF::MX_ANZAHL; ++m)
        for (int i = 0; i < r.GetBelegungen(); ++i)
            for (int j = 0; j < r.GetBelegFst(); ++j) {
                CErgebnisZelle &z = r.GetMatrix(m).Cell(i, j);
                for (int v = 0; v < 5; ++v)
                    z.m_dWert[v] = CellValue(m, i, j, v);
                z.m_nLoesung = (i + j + m) % 2;
                z.m_nModus = 2;
            }
    for (int k = 0; k < r.GetAbschnittAnzahl(); ++k) {
        for (int v = 0; v < 6; ++v)
            r.GetAbschnitt(k).m_dWert[v] = SectionValue(k, v);
        r.GetAbschnitt(k).m_nGeschrieben = 1;
    }
    r.m_dZusatz1 = 1.5;
    r.m_dZusatz2 = 2.5;
    r.m_dZusatz3 = 3.5;
    r.m_DvgwPruefen = 1;
    r.m_DvgwWert = 40.0;
    r.m_DvgwGrenze = 50.0;
    r.m_DvgwBelegung = 2;
    r.m_DvgwFeuerstaette = 3;
    r.m_nReserve = 7;
    r.m_dReserve[1] = 0.2;
    r.m_Hinweis = "Hinweis";
    for (int s = 0; s < 2; ++s) {
        auto stat = std::make_unique<CErgebnisStat>();
        stat->m_bDinFlag = s == 0;
        stat->m_dLaenge = 0.3 + s;
        stat->m_nIterationen = 12 + s;
        r.m_Statistik.Add(std::move(stat));
    }
}

bool IsSetUpCell(const CErgebnisZelle &z) {
    for (double v : z.m_dWert)
        if (v != 0.0)
            return false;
    return z.m_nLoesung == 1 && z.m_nModus == 0;
}

std::vector<uint8_t> Store(CErgebnis_MF &r) {
    return StoreObject(r);
}

} // namespace

TEST(CErgebnis_MFTest, SetUpSizesFromTheMakeUpAndZeroes) {
    ScopedSettingsText ini{"[Global]\r\nBelegung=7\r\nBelegFst=6\r\n"};
    CAufBauE::ResetDefaultDimensions();
    CAufBauE aufbau;
    CAufBauE::ResetDefaultDimensions();
    CErgebnis_MF r(aufbau);
    EXPECT_EQ(r.GetBelegungen(), 7);
    EXPECT_EQ(r.GetBelegFst(), 6);
    EXPECT_EQ(r.GetAbschnittAnzahl(), 10);
    EXPECT_EQ(r.GetAufBauE(), &aufbau);
    for (int m = 0; m < CErgebnis_MF::MX_ANZAHL; ++m) {
        ASSERT_EQ(r.GetMatrix(m).GetRows(), 7);
        ASSERT_EQ(r.GetMatrix(m).GetCols(), 6);
        EXPECT_TRUE(IsSetUpCell(r.GetMatrix(m).Cell(6, 5)));
    }
    // each matrix has its own cells
    r.m_DruckAlleVoll.Cell(0, 0).m_dWert[0] = 1.0;
    EXPECT_EQ(r.m_DruckAlleTeil.Cell(0, 0).m_dWert[0], 0.0);

    CErgebnis_MF zwei(2, 4);
    EXPECT_EQ(zwei.GetAbschnittAnzahl(), 5);
    CErgebnis_MF leer(0, 3);
    EXPECT_EQ(leer.m_DruckGrenzTeil.GetRows(), 0);
    EXPECT_EQ(leer.GetAbschnittAnzahl(), 3);
}

TEST(CErgebnis_MFTest, RecordOfTheCurrentVersionHasTheFileLayout) {
    // one occupancy with one appliance, written field by field in the order of the file
    CErgebnis_MF r(1, 1);
    Fill(r);
    HandArchive h;
    auto cell = [&](int m, int v) { h.F64(CellValue(m, 0, 0, v)); };
    for (int m : {0, 1})
        for (int v = 0; v < 4; ++v)
            cell(m, v);
    cell(0, 4);
    cell(1, 4);
    for (int m : {2, 3})
        for (int v = 0; v < 4; ++v)
            cell(m, v);
    cell(2, 4);
    cell(3, 4);
    h.I32(0).I32(0).I32(1).I32(1); // solution flags of matrices 0, 2, 1, 3 (m % 2)
    for (int m : {4, 5}) {
        for (int v = 0; v < 5; ++v)
            cell(m, v);
        cell(m, 4);
        h.I32(m % 2);
    }
    for (int k = 0; k < 4; ++k) {
        for (int v = 0; v < 4; ++v)
            h.F64(SectionValue(k, v));
        h.I32(1);
    }
    h.F64(1.5).F64(2.5).F64(3.5);
    h.I32(1).F64(40.0).F64(50.0).I32(2).I32(3);
    for (int k = 0; k < 4; ++k)
        h.F64(SectionValue(k, 4)).F64(SectionValue(k, 5));
    h.I32(2).I32(1).F64(0.3).I32(12).I32(0).F64(1.3).I32(13);
    EXPECT_EQ(Store(r), h.Bytes());
}

TEST(CErgebnis_MFTest, RoundTripKeepsWhatIsStoredAndSetsUpTheRest) {
    CErgebnis_MF r(2, 4);
    Fill(r);
    auto bytes = Store(r);
    // 8 cells of 20 doubles, 4 flags and twice 6 doubles and a flag; 5 sections of 4
    // doubles and a flag; 3 further doubles; DVGW; 5 × 2 section doubles; 2 statistics
    EXPECT_EQ(bytes.size(), 8u * (20 * 8 + 4 * 4 + 2 * 52) + 5 * 36 + 24 + 28 + 80 + 4 + 2 * 16);

    CErgebnis_MF back(2, 4);
    back.m_nReserve = 3; // not stored: a loaded record keeps what it had
    EXPECT_EQ(LoadObject(back, bytes), 0u);
    for (int m = 0; m < CErgebnis_MF::MX_ANZAHL; ++m)
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 4; ++j) {
                const CErgebnisZelle &z = back.GetMatrix(m).Cell(i, j);
                for (int v = 0; v < 5; ++v)
                    ASSERT_EQ(z.m_dWert[v], CellValue(m, i, j, v)) << m << i << j << v;
                EXPECT_EQ(z.m_nLoesung, (i + j + m) % 2);
                EXPECT_EQ(z.m_nModus, 0); // the mode is copied in by the document, never stored
            }
    for (int k = 0; k < 5; ++k) {
        for (int v = 0; v < 6; ++v)
            EXPECT_EQ(back.GetAbschnitt(k).m_dWert[v], SectionValue(k, v));
        EXPECT_EQ(back.GetAbschnitt(k).m_nGeschrieben, 1);
    }
    EXPECT_EQ(back.m_dZusatz1, 1.5);
    EXPECT_EQ(back.m_dZusatz2, 2.5);
    EXPECT_EQ(back.m_dZusatz3, 3.5);
    EXPECT_EQ(back.m_DvgwPruefen, 1);
    EXPECT_EQ(back.m_DvgwWert, 40.0);
    EXPECT_EQ(back.m_DvgwGrenze, 50.0);
    EXPECT_EQ(back.m_DvgwBelegung, 2);
    EXPECT_EQ(back.m_DvgwFeuerstaette, 3);
    EXPECT_EQ(back.m_nReserve, 3);
    EXPECT_EQ(back.m_dReserve[1], 0.0);
    EXPECT_TRUE(back.m_Hinweis.IsEmpty());
    ASSERT_EQ(back.m_Statistik.GetSize(), 2);
    EXPECT_TRUE(back.m_Statistik[0]->m_bDinFlag);
    EXPECT_FALSE(back.m_Statistik[1]->m_bDinFlag);
    EXPECT_EQ(back.m_Statistik[1]->m_dLaenge, 1.3);
    EXPECT_EQ(back.m_Statistik[1]->m_nIterationen, 13);
}

TEST(CErgebnis_MFTest, StatisticsFlagIsWrittenAsA32BitOne) {
    CErgebnisStat stat;
    stat.m_bDinFlag = true;
    stat.m_dLaenge = 0.5;
    stat.m_nIterationen = 9;
    HandArchive h;
    h.I32(1).F64(0.5).I32(9);
    EXPECT_EQ(StoreObject(stat), h.Bytes());
    // any non-zero int reads back as set
    HandArchive other;
    other.I32(0x100).F64(0.0).I32(0);
    CErgebnisStat back;
    EXPECT_EQ(LoadObject(back, other.Bytes()), 0u);
    EXPECT_TRUE(back.m_bDinFlag);
}

// Version 10: three columns per row whatever A is, only values 0 to 3 of matrices 0 and 1,
// two obsolete doubles before each section, eight after them, four ints between the
// second and the third further value.
TEST(CErgebnis_MFTest, ReadsVersion10) {
    HandArchive h;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
            for (int m : {0, 1})
                for (int v = 0; v < 4; ++v)
                    h.F64(CellValue(m, i, j, v));
    for (int k = 0; k < 5; ++k) {
        h.F64(-1.0).F64(-2.0);
        for (int v = 0; v < 4; ++v)
            h.F64(SectionValue(k, v));
    }
    for (int n = 0; n < 8; ++n)
        h.F64(-3.0);
    h.F64(1.5).F64(2.5);
    h.I32(-4).I32(-4).I32(-4).I32(-4);
    h.F64(3.5);

    CErgebnis_MF r(2, 4);
    EXPECT_EQ(LoadObject(r, h.Bytes(), 10), 0u);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 4; ++j)
            for (int m = 0; m < CErgebnis_MF::MX_ANZAHL; ++m) {
                const CErgebnisZelle &z = r.GetMatrix(m).Cell(i, j);
                if (m <= 1 && j < 3) {
                    for (int v = 0; v < 4; ++v)
                        EXPECT_EQ(z.m_dWert[v], CellValue(m, i, j, v));
                    EXPECT_EQ(z.m_dWert[4], 0.0);
                    EXPECT_EQ(z.m_nLoesung, 1);
                } else {
                    EXPECT_TRUE(IsSetUpCell(z)) << m << i << j;
                }
            }
    for (int k = 0; k < 5; ++k) {
        for (int v = 0; v < 4; ++v)
            EXPECT_EQ(r.GetAbschnitt(k).m_dWert[v], SectionValue(k, v));
        EXPECT_EQ(r.GetAbschnitt(k).m_dWert[4], 0.0);
        EXPECT_EQ(r.GetAbschnitt(k).m_nGeschrieben, 0);
    }
    EXPECT_EQ(r.m_dZusatz1, 1.5);
    EXPECT_EQ(r.m_dZusatz2, 2.5);
    EXPECT_EQ(r.m_dZusatz3, 3.5);
    EXPECT_EQ(r.m_DvgwPruefen, 0);
}

// Version 12: still three columns, now values 0 to 4 of matrices 0 to 3; no flags, no
// obsolete items, no DVGW values, matrices 4 and 5 stay as set up.
TEST(CErgebnis_MFTest, ReadsVersion12) {
    HandArchive h;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j) {
            auto cell = [&](int m, int v) { h.F64(CellValue(m, i, j, v)); };
            for (int m : {0, 1})
                for (int v = 0; v < 4; ++v)
                    cell(m, v);
            cell(0, 4);
            cell(1, 4);
            for (int m : {2, 3})
                for (int v = 0; v < 4; ++v)
                    cell(m, v);
            cell(2, 4);
            cell(3, 4);
        }
    for (int k = 0; k < 5; ++k)
        for (int v = 0; v < 4; ++v)
            h.F64(SectionValue(k, v));
    h.F64(1.5).F64(2.5).F64(3.5);

    CErgebnis_MF r(2, 4);
    EXPECT_EQ(LoadObject(r, h.Bytes(), 12), 0u);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j) {
            for (int m = 0; m < 4; ++m) {
                const CErgebnisZelle &z = r.GetMatrix(m).Cell(i, j);
                for (int v = 0; v < 5; ++v)
                    EXPECT_EQ(z.m_dWert[v], CellValue(m, i, j, v));
                EXPECT_EQ(z.m_nLoesung, 1);
            }
            EXPECT_TRUE(IsSetUpCell(r.m_DruckGrenzVoll.Cell(i, j)));
            EXPECT_TRUE(IsSetUpCell(r.m_DruckGrenzTeil.Cell(i, j)));
        }
    EXPECT_TRUE(IsSetUpCell(r.m_DruckAlleVoll.Cell(1, 3)));
    EXPECT_EQ(r.GetAbschnitt(4).m_dWert[3], SectionValue(4, 3));
    EXPECT_EQ(r.m_dZusatz3, 3.5);
}

// Version 115: A columns and every item but the statistics, which stay as they were.
TEST(CErgebnis_MFTest, ReadsVersion115WithoutStatistics) {
    CErgebnis_MF quelle(2, 4);
    Fill(quelle);
    auto bytes = Store(quelle);
    bytes.resize(bytes.size() - (4 + 2 * 16)); // the current record less item 9

    CErgebnis_MF r(2, 4);
    r.m_Statistik.Add(std::make_unique<CErgebnisStat>());
    r.m_Statistik[0]->m_nIterationen = 77;
    EXPECT_EQ(LoadObject(r, bytes, 115), 0u);
    ASSERT_EQ(r.m_Statistik.GetSize(), 1);
    EXPECT_EQ(r.m_Statistik[0]->m_nIterationen, 77);
    EXPECT_EQ(r.m_DruckGrenzTeil.Cell(1, 3).m_dWert[3], CellValue(5, 1, 3, 3));
    EXPECT_EQ(r.GetAbschnitt(4).m_dWert[5], SectionValue(4, 5));
    EXPECT_EQ(r.m_DvgwFeuerstaette, 3);
    // one version less drops the section values 4 and 5 as well
    CErgebnis_MF alt(2, 4);
    bytes.resize(bytes.size() - 5 * 16);
    EXPECT_EQ(LoadObject(alt, bytes, 106), 0u);
    EXPECT_EQ(alt.GetAbschnitt(4).m_dWert[5], 0.0);
}

// A make-up of fewer than three appliance columns still reads an old file of three.
TEST(CErgebnis_MFTest, OldFileWithMoreColumnsThanTheRecordIsReadWhole) {
    HandArchive h;
    for (int j = 0; j < 3; ++j)
        for (int m : {0, 1})
            for (int v = 0; v < 4; ++v)
                h.F64(CellValue(m, 0, j, v));
    for (int k = 0; k < 4; ++k) {
        h.F64(0.0).F64(0.0);
        for (int v = 0; v < 4; ++v)
            h.F64(SectionValue(k, v));
    }
    for (int n = 0; n < 8; ++n)
        h.F64(0.0);
    h.F64(1.5).F64(2.5).I32(0).I32(0).I32(0).I32(0).F64(3.5);
    CErgebnis_MF r(1, 2);
    EXPECT_EQ(LoadObject(r, h.Bytes(), 11), 0u);
    EXPECT_EQ(r.m_DruckAlleTeil.Cell(0, 1).m_dWert[3], CellValue(1, 0, 1, 3));
    EXPECT_EQ(r.GetAbschnitt(0).m_dWert[0], SectionValue(0, 0));
    EXPECT_EQ(r.m_dZusatz3, 3.5);
}

TEST(CErgebnis_MFTest, DamagedRecordsRaiseTheArchiveError) {
    CErgebnis_MF quelle(2, 4);
    Fill(quelle);
    const auto bytes = Store(quelle);
    struct Case {
        const char *name;
        std::vector<uint8_t> bytes;
        CArchiveException::Cause cause;
    };
    auto withCount = [&](int32_t n) {
        auto b = bytes;
        const size_t at = b.size() - (4 + 2 * 16);
        std::memcpy(&b[at], &n, 4);
        return b;
    };
    auto kurz = bytes;
    kurz.resize(100);
    const Case cases[] = {
        {"truncated", kurz, CArchiveException::endOfFile},
        {"negative count", withCount(-1), CArchiveException::badLength},
        {"count beyond the file", withCount(3), CArchiveException::badLength},
        {"huge count", withCount(0x7FFFFFFF), CArchiveException::badLength},
    };
    for (const Case &c : cases) {
        CErgebnis_MF r(2, 4);
        try {
            LoadObject(r, c.bytes);
            ADD_FAILURE() << c.name;
        } catch (const CArchiveException &e) {
            EXPECT_EQ(e.m_cause, c.cause) << c.name;
        }
    }
}

TEST(CErgebnis_MFTest, CopyTakesEveryValueAndOwnStatistics) {
    CErgebnis_MF quelle(2, 4);
    Fill(quelle);
    CErgebnis_MF kopie(quelle);
    for (int m = 0; m < CErgebnis_MF::MX_ANZAHL; ++m)
        for (int v = 0; v < 5; ++v)
            EXPECT_EQ(kopie.GetMatrix(m).Cell(1, 3).m_dWert[v], CellValue(m, 1, 3, v));
    EXPECT_EQ(kopie.m_DruckGrenzVoll.Cell(0, 0).m_nLoesung, 0);
    EXPECT_EQ(kopie.m_DruckGrenzVoll.Cell(0, 0).m_nModus, 2);
    EXPECT_EQ(kopie.GetAbschnitt(4).m_dWert[5], SectionValue(4, 5));
    EXPECT_EQ(kopie.m_DvgwFeuerstaette, 3);
    EXPECT_EQ(kopie.m_dZusatz3, 3.5);
    EXPECT_EQ(kopie.m_nReserve, 7);
    EXPECT_EQ(kopie.m_dReserve[1], 0.2);
    EXPECT_EQ(kopie.m_Hinweis, CString("Hinweis"));
    ASSERT_EQ(kopie.m_Statistik.GetSize(), 2);
    EXPECT_NE(kopie.m_Statistik[0], quelle.m_Statistik[0]);
    EXPECT_EQ(kopie.m_Statistik[1]->m_nIterationen, 13);
    // the same bytes in the file
    EXPECT_EQ(Store(kopie), Store(quelle));

    // a record of other sizes keeps its own and takes the cells both have
    CErgebnis_MF klein(1, 2);
    klein.m_Statistik.Add(std::make_unique<CErgebnisStat>());
    klein.m_Statistik.Add(std::make_unique<CErgebnisStat>());
    klein.m_Statistik.Add(std::make_unique<CErgebnisStat>());
    klein = quelle;
    EXPECT_EQ(klein.GetBelegungen(), 1);
    EXPECT_EQ(klein.GetBelegFst(), 2);
    EXPECT_EQ(klein.GetAbschnittAnzahl(), 4);
    EXPECT_EQ(klein.m_DruckGrenzTeil.Cell(0, 1).m_dWert[2], CellValue(5, 0, 1, 2));
    EXPECT_EQ(klein.GetAbschnitt(3).m_dWert[0], SectionValue(3, 0));
    EXPECT_EQ(klein.m_Statistik.GetSize(), 2);
    CErgebnis_MF gross(3, 5);
    gross.CopyFrom(quelle);
    EXPECT_EQ(gross.m_DruckAlleVoll.Cell(1, 3).m_dWert[0], CellValue(0, 1, 3, 0));
    EXPECT_TRUE(IsSetUpCell(gross.m_DruckAlleVoll.Cell(2, 4)));
    EXPECT_EQ(gross.GetAbschnitt(5).m_dWert[0], 0.0);
}

// ---------------------------------------------------------------- condition checks

namespace {

class CErgebnis_MFCheckTest : public testing::Test {
protected:
    CErgebnis_MFCheckTest() {
        CAufBauE::ResetDefaultDimensions();
        aufbau = std::make_unique<CAufBauE>();
        // occupancy 1 with two appliances, occupancy 2 with one, the others empty
        for (CWShort &anzahl : aufbau->m_BelegAnzahl)
            anzahl.SetValue(0);
        aufbau->m_BelegAnzahl[0].SetValue(2);
        aufbau->m_BelegAnzahl[1].SetValue(1);
        aufbau->m_Druck.SetValue(0);
        r = std::make_unique<CErgebnis_MF>(*aufbau);
        // every appliance meets every condition by a margin
        for (int m = 0; m < CErgebnis_MF::MX_ANZAHL; ++m)
            for (int i = 0; i < r->GetBelegungen(); ++i)
                for (int j = 0; j < r->GetBelegFst(); ++j) {
                    CErgebnisZelle &z = r->GetMatrix(m).Cell(i, j);
                    z.m_dWert[0] = 0.010; // m_W
                    z.m_dWert[1] = 0.012; // m_Wc
                    z.m_dWert[2] = 10.0;  // P_Z (P_wmax)
                    z.m_dWert[3] = 12.0;  // P_wcmax
                    z.m_dWert[4] = 8.0;   // P_B
                }
        for (int k = 0; k < r->GetAbschnittAnzahl(); ++k) {
            r->GetAbschnitt(k).m_dWert[0] = 60.0;
            r->GetAbschnitt(k).m_dWert[1] = 45.0;
        }
    }
    ~CErgebnis_MFCheckTest() override { CAufBauE::ResetDefaultDimensions(); }

    // The codes that fail, of 0 ... 18.
    std::vector<int> Failing() const {
        std::vector<int> codes;
        for (int c = 0; c <= 18; ++c)
            if (r->CheckCondition(c) == 0)
                codes.push_back(c);
        return codes;
    }

    ScopedValueGlobals globals;
    ScopedSettingsText ini{"[Global]\r\n"};
    std::unique_ptr<CAufBauE> aufbau;
    std::unique_ptr<CErgebnis_MF> r;
};

using Codes = std::vector<int>;

} // namespace

TEST_F(CErgebnis_MFCheckTest, EachConditionLooksAtItsOwnCells) {
    EXPECT_EQ(Failing(), Codes{});
    EXPECT_EQ(r->AllConditionsMet(), 1);

    struct Case {
        const char *name;
        int matrix, i, j, value;
        double wert;
        Codes failing;
        int type8;
    } cases[] = {
        {"m_Wc < m_W, all at full load", 0, 0, 1, 1, 0.009, {0}, 0},
        {"m_Wc < m_W, all at part load", 1, 1, 0, 1, 0.009, {0}, 0},
        {"equal mass flows hold", 0, 0, 1, 1, 0.010, {}, 1},
        {"m_Wc < m_W, single at full load", 2, 0, 0, 1, 0.0, {2}, 0},
        {"m_Wc < m_W, single at part load", 3, 1, 0, 1, 0.0, {2}, 0},
        {"P_Z < P_B, all at part load", 1, 0, 0, 2, 7.99, {4}, 0},
        {"P_Z < P_B, single at part load", 3, 0, 1, 2, 7.99, {4}, 0},
        {"appliance 3 of occupancy 1 does not exist", 0, 0, 2, 1, 0.0, {}, 1},
        {"occupancy 3 has no appliance", 2, 2, 0, 1, 0.0, {}, 1},
        {"largest negative pressure, full load: mass flow", 4, 0, 1, 1, 0.0, {16}, 1},
        {"largest negative pressure, full load: P_wcmax < P_wmax", 4, 1, 0, 3, 9.0, {16}, 1},
        {"largest negative pressure, part load", 5, 0, 0, 3, 9.0, {17}, 1},
        {"not a number never holds", 0, 0, 0, 1, std::numeric_limits<double>::quiet_NaN(), {0}, 0},
        {"not a number is no case left out", 4, 0, 0, 0, std::numeric_limits<double>::quiet_NaN(), {16}, 1},
        {"nor in the section records", 5, 1, 0, 2, std::numeric_limits<double>::quiet_NaN(), {17}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CErgebnisZelle &z = r->GetMatrix(c.matrix).Cell(c.i, c.j);
        const CErgebnisZelle saved = z;
        z.m_dWert[c.value] = c.wert;
        EXPECT_EQ(Failing(), c.failing);
        EXPECT_EQ(r->CheckMatrixConditions(8), c.type8);
        EXPECT_EQ(r->AllConditionsMet(), c.type8);
        z = saved;
    }
}

TEST_F(CErgebnis_MFCheckTest, CellsTheMakeUpDoesNotReleaseAreNotChecked) {
    struct Case {
        const char *name;
        int matrix;
        CBelegTabelle CAufBauE::*table;
        int value;
        double wert;
        int code;
    } cases[] = {
        {"full/all", 0, &CAufBauE::m_TabVollAlle, 1, 0.0, 0},
        {"part/all", 1, &CAufBauE::m_TabTeilAlle, 1, 0.0, 0},
        {"full/single", 2, &CAufBauE::m_TabVollEinzel, 1, 0.0, 2},
        {"part/single", 3, &CAufBauE::m_TabTeilEinzel, 2, 0.0, 4},
        {"max, full load", 4, &CAufBauE::m_TabMaxUnterdruck, 1, 0.0, 16},
        {"max, part load", 5, &CAufBauE::m_TabMaxUnterdruck, 3, 0.0, 17},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        r->GetMatrix(c.matrix).Cell(0, 1).m_dWert[c.value] = c.wert;
        EXPECT_EQ(r->CheckCondition(c.code), 0);
        for (int mode : {1, 2}) {
            ((*aufbau).*c.table).At(0, 1).SetValue(mode);
            EXPECT_EQ(r->CheckCondition(c.code), 1) << mode;
        }
        ((*aufbau).*c.table).At(0, 1).SetValue(0);
        r->GetMatrix(c.matrix).Cell(0, 1).m_dWert[c.value] = c.value == 1   ? 0.012
                                                             : c.value == 2 ? 10.0
                                                                            : 12.0;
    }
    // the checks over all cells ignore the modes
    aufbau->m_TabVollAlle.At(0, 0).SetValue(1);
    r->m_DruckAlleVoll.Cell(0, 0).m_dWert[1] = 0.0;
    EXPECT_EQ(r->CheckCondition(0), 1);
    EXPECT_EQ(r->CheckMatrixConditions(8), 0);
}

// A case that found no solution leaves numbers nobody may sign: no verdict reads "erfüllt",
// whatever those numbers say; a part load of a single appliance that was not calculated is
// no such case.
TEST_F(CErgebnis_MFCheckTest, ACaseWithoutASolutionVerifiesNothing) {
    Codes every;
    for (int c = 0; c <= 18; ++c)
        every.push_back(c);
    for (int m = CErgebnis_MF::MX_ALLE_VOLL; m <= CErgebnis_MF::MX_EINZEL_TEIL; ++m) {
        SCOPED_TRACE(m);
        CErgebnisZelle &z = r->GetMatrix(m).Cell(1, 0);
        z.m_nLoesung = 0;
        EXPECT_FALSE(r->EveryCaseSolved());
        EXPECT_EQ(Failing(), every);
        EXPECT_EQ(r->AllConditionsMet(), 0);
        // nor do the sections' temperatures, in the checks over all cells and the summary line
        // they mark
        EXPECT_EQ(r->CheckMatrixConditions(9), 0);
        EXPECT_NE(r->GetSummaryText().Find("    T - "), -1) << r->GetSummaryText().c_str();
        z.m_nLoesung = 1;
        EXPECT_TRUE(r->EveryCaseSolved());
        EXPECT_EQ(Failing(), Codes{});
        EXPECT_EQ(r->CheckMatrixConditions(9), 1);
        EXPECT_NE(r->GetSummaryText().Find("    T + "), -1) << r->GetSummaryText().c_str();
    }
    CErgebnisZelle &alone = r->m_DruckEinzelTeil.Cell(0, 1);
    alone.m_nLoesung = 0;
    alone.m_dWert[0] = -1.0;
    EXPECT_TRUE(r->EveryCaseSolved());
    EXPECT_EQ(Failing(), Codes{});
}

// After the occupancies were cut from three to two the third row keeps its count of
// appliances, but none of its cases was run: the record is judged on the two occupancies the
// make-up has now, and the third row is no appliance left uncalculated.
TEST_F(CErgebnis_MFCheckTest, ARowBeyondTheOccupanciesIsNoApplianceToJudge) {
    aufbau->m_AnzBelegungen.SetValue(2);
    aufbau->m_BelegAnzahl[2].SetValue(1);
    for (int m = CErgebnis_MF::MX_ALLE_VOLL; m <= CErgebnis_MF::MX_EINZEL_TEIL; ++m)
        r->GetMatrix(m).Cell(2, 0).m_dWert[0] = 0.0;
    EXPECT_TRUE(r->Judged());
    // the same row within the occupancies is an appliance never calculated
    aufbau->m_AnzBelegungen.SetValue(3);
    EXPECT_FALSE(r->Judged());
}

TEST_F(CErgebnis_MFCheckTest, PositivePressurePassesTheDraughtCondition) {
    r->m_DruckEinzelVoll.Cell(1, 0).m_dWert[2] = -50.0;
    EXPECT_EQ(r->CheckCondition(4), 0);
    EXPECT_EQ(r->CheckMatrixConditions(8), 0);
    aufbau->m_Druck.SetValue(1);
    EXPECT_EQ(r->CheckCondition(4), 1);
    EXPECT_EQ(r->CheckMatrixConditions(8), 1);
}

TEST_F(CErgebnis_MFCheckTest, ApplianceNotCalculatedInTheMaximumCaseIsSkipped) {
    CErgebnisZelle &z = r->m_DruckGrenzVoll.Cell(0, 0);
    z.m_dWert[0] = -1.0;
    z.m_dWert[1] = -5.0;
    z.m_dWert[3] = -5.0;
    EXPECT_EQ(r->CheckCondition(16), 1);
    z.m_dWert[0] = -0.99;
    EXPECT_EQ(r->CheckCondition(16), 0);
}

TEST_F(CErgebnis_MFCheckTest, TemperatureOfEverySectionRecord) {
    r->GetAbschnitt(r->GetAbschnittAnzahl() - 1).m_dWert[1] = 60.5; // T_g above T_iob at the top
    EXPECT_EQ(Failing(), Codes{9});
    EXPECT_EQ(r->CheckMatrixConditions(9), 0);
    EXPECT_EQ(r->AllConditionsMet(), 0);
    r->GetAbschnitt(r->GetAbschnittAnzahl() - 1).m_dWert[1] = 45.0;
    r->GetAbschnitt(0).m_dWert[5] = 0.1; // the further value below its limit
    EXPECT_EQ(Failing(), Codes{9});
    r->GetAbschnitt(0).m_dWert[4] = 0.1;
    EXPECT_EQ(Failing(), Codes{});
    // a document that does not check temperatures writes -999 twice
    r->GetAbschnitt(1).m_dWert[0] = r->GetAbschnitt(1).m_dWert[1] = -999.0;
    EXPECT_EQ(r->CheckCondition(9), 1);
}

TEST_F(CErgebnis_MFCheckTest, SolutionFlagsAndMaximumOperatingPressure) {
    r->m_DruckEinzelTeil.Cell(1, 0).m_nLoesung = 0;
    EXPECT_EQ(Failing().size(), 19u); // a case without a solution verifies nothing
    EXPECT_EQ(r->CheckMatrixConditions(8), 0);
    r->m_DruckEinzelTeil.Cell(1, 0).m_nLoesung = 0x100; // only the low byte is the flag
    EXPECT_EQ(r->CheckMatrixConditions(8), 0);
    r->m_DruckEinzelTeil.Cell(1, 0).m_nLoesung = 0x101;
    EXPECT_EQ(r->CheckMatrixConditions(8), 1);

    r->m_DvgwWert = 120.0;
    r->m_DvgwGrenze = 100.0;
    EXPECT_EQ(Failing(), Codes{}); // not checked
    r->m_DvgwPruefen = 1;
    EXPECT_EQ(Failing(), Codes{18});
    EXPECT_EQ(r->CheckMatrixConditions(8), 0);
    EXPECT_EQ(r->CheckMatrixConditions(10), 1);
    r->m_DvgwGrenze = 120.0;
    EXPECT_EQ(Failing(), Codes{});
    EXPECT_EQ(r->AllConditionsMet(), 1);
}

// A run with fans counted on the fan: one that cannot deliver holds every case's solution
// back, and one that does gives back the run's own, a case the run itself did not solve
// included; holding twice keeps the run's flags, a copy of the same size carries them, and
// the cells of a later run are not overwritten by them.
TEST_F(CErgebnis_MFCheckTest, AFanThatDeliversGivesBackOnlyTheRunsOwnSolutions) {
    for (const bool ownUnsolved : {false, true}) {
        SCOPED_TRACE(ownUnsolved ? "a case the run did not solve" : "every case solved");
        r->m_DruckEinzelTeil.Cell(1, 0).m_nLoesung = ownUnsolved ? 0 : 1;
        r->m_Hinweis = "";
        const int met = r->AllConditionsMet();
        EXPECT_EQ(met, ownUnsolved ? 0 : 1);
        auto flags = [](const CErgebnis_MF &rec) {
            std::vector<int> f;
            for (int m = CErgebnis_MF::MX_ALLE_VOLL; m <= CErgebnis_MF::MX_EINZEL_TEIL; ++m)
                for (int i = 0; i < rec.GetBelegungen(); ++i)
                    for (int j = 0; j < rec.GetBelegFst(); ++j)
                        f.push_back(rec.GetMatrix(m).Cell(i, j).m_nLoesung);
            return f;
        };
        const std::vector<int> own = flags(*r);
        r->HoldSolutions("kann nicht");
        r->HoldSolutions("kann nicht");
        EXPECT_TRUE(r->SolutionsHeld());
        EXPECT_FALSE(r->EveryCaseSolved());
        EXPECT_EQ(r->AllConditionsMet(), 0);
        EXPECT_EQ(r->m_Hinweis, CString("kann nicht"));
        CErgebnis_MF copy(*r);
        EXPECT_TRUE(copy.SolutionsHeld());
        r->ReleaseSolutions();
        EXPECT_FALSE(r->SolutionsHeld());
        EXPECT_EQ(flags(*r), own);
        EXPECT_EQ(r->AllConditionsMet(), met);
        EXPECT_EQ(r->m_Hinweis, CString(""));
        copy.ReleaseSolutions();
        EXPECT_EQ(flags(copy), own);
        // a later run's cells: what the earlier fan held back is not theirs
        copy.HoldSolutions("kann nicht");
        copy.ForgetHeldSolutions();
        copy.ReleaseSolutions();
        EXPECT_FALSE(copy.EveryCaseSolved());
    }
}

TEST(CErgebnis_MFNoMakeUpTest, EveryCellIsAnApplianceInANegativePressureSystem) {
    CErgebnis_MF r(2, 2);
    // every appliance calculated at full load with all of its mass flow allowed
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            r.m_DruckAlleVoll.Cell(i, j).m_dWert[0] = r.m_DruckAlleVoll.Cell(i, j).m_dWert[1] = 0.01;
    EXPECT_EQ(r.CheckCondition(4), 1); // equal values hold
    r.m_DruckAlleVoll.Cell(1, 1).m_dWert[4] = 1.0;
    EXPECT_EQ(r.CheckCondition(4), 0);
    EXPECT_EQ(r.CheckCondition(0), 1);
}

TEST(CErgebnis_MFTest, SummaryNamesTheTriedCrossSectionAndTheFourChecks) {
    CErgebnis_MF r(2, 2);
    r.m_nReserve = 0;
    r.m_dReserve[0] = 0.2;
    const CString round = r.GetSummaryText();
    ASSERT_EQ(round.GetLength(), 14 + 4 * 8) << round.c_str();
    EXPECT_EQ(round.Left(14), "rund : 0.200 m");
    const std::string marks = round.Mid(14).c_str();
    const char *letters = "PTwS";
    for (int k = 0; k < 4; ++k) {
        const std::string mark = marks.substr(static_cast<size_t>(k) * 8, 8);
        EXPECT_EQ(mark.substr(0, 6), std::string("    ") + letters[k] + " ");
        EXPECT_TRUE(mark[6] == '+' || mark[6] == '-');
        EXPECT_EQ(mark[7], ' ');
        // types 10 and 11 have no checks of their own: always met
        if (k >= 2) {
            EXPECT_EQ(mark[6], '+');
        }
    }
    r.m_nReserve = 2;
    r.m_dReserve[1] = 0.3;
    r.m_dReserve[2] = 0.1255;
    EXPECT_EQ(r.GetSummaryText().Left(29), "rechteckig : 0.300 x 0.126 m ");
    r.m_nReserve = 7;
    EXPECT_EQ(r.GetSummaryText(), marks.c_str());
}

TEST_F(CErgebnis_MFCheckTest, TheFailedConditionIsNamedWithItsApplianceStateOrSection) {
    EXPECT_EQ(r->DescribeFailedCondition(), "");
    // pressure before temperature; within the pressure condition the first appliance in the
    // order of the occupancies, its first failing state
    r->GetAbschnitt(2).m_dWert[1] = 61.0; // T_g above T_iob in section 3
    EXPECT_EQ(r->DescribeFailedCondition(), "Temperaturbedingung im Abschnitt 3");
    r->m_DruckEinzelTeil.Cell(1, 0).m_dWert[1] = 0.009; // m_Wc < m_W of 2.1 alone at part load
    EXPECT_EQ(r->DescribeFailedCondition(),
              "Druckbedingung für Feuerstätte 2.1 (Feuerstätte allein bei min. Leistung)");
    r->m_DruckAlleVoll.Cell(1, 0).m_dWert[2] = 7.0; // P_Z < P_B of 2.1, all at full load
    EXPECT_EQ(r->DescribeFailedCondition(),
              "Druckbedingung für Feuerstätte 2.1 (alle Feuerstätten bei max. Leistung)");
    r->m_DruckAlleTeil.Cell(0, 1).m_nLoesung = 0;
    EXPECT_EQ(r->DescribeFailedCondition(), "Druckbedingung für Feuerstätte 1.2 (alle Feuerstätten bei min. "
                                            "Leistung): keine rechnerische Lösung!");
    // the maximum operating pressure names its appliance
    r->m_DruckAlleTeil.Cell(0, 1).m_nLoesung = 1;
    r->m_DruckAlleVoll.Cell(1, 0).m_dWert[2] = 10.0;
    r->m_DruckEinzelTeil.Cell(1, 0).m_dWert[1] = 0.012;
    r->m_DvgwPruefen = 1;
    r->m_DvgwWert = 120.0;
    r->m_DvgwGrenze = 100.0;
    r->m_DvgwBelegung = 2;
    r->m_DvgwFeuerstaette = 1;
    EXPECT_EQ(r->DescribeFailedCondition(), "Druckbedingung : max. Betriebsdruck (DVGW), Feuerstätte 2.1");
}
