// The surface temperature between insulation and building wall.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "components/COberflTemp.h"
#include "model/CAusgabeZeile.h"
#include "platform/mfc/CArchive.h"
#include "platform/mfc/CFile.h"
#include "resources/StringTable.h"
#include "values/ValueTestGuards.h"

TEST(COberflTemp, SurfaceTemperatureOfTheLayerBuildUp) {
    // 1/αi 0.05 + R 0.8 + 1/αa 0.125: (0.2 + 0.125) / 0.975 of the 180 K drop stay outside
    EXPECT_DOUBLE_EQ(COberflTemp::SurfaceTemperature(200.0, 20.0, 20.0, 8.0, 0.1, 0.5, 0.2), 80.0);
    // te equal to Tu
    EXPECT_DOUBLE_EQ(COberflTemp::SurfaceTemperature(20.0, 20.0, 20.0, 8.0, 0.1, 0.5, 0.2), 20.0);
    // empty layers: only the transfer coefficients; 20 + 180·0.125/0.175 = 148.57
    EXPECT_DOUBLE_EQ(COberflTemp::SurfaceTemperature(200.0, 20.0, 20.0, 8.0, 0.0, 0.0, 0.0), 149.0);
}

TEST(COberflTemp, WholeDegreesRoundAwayFromZero) {
    // 84.5 and -0.5 arrive through the formula with Tu alone (all resistance outside)
    const struct {
        double tu;
        double expected;
    } cases[] = {{84.5, 85.0}, {-0.5, -1.0}, {84.4, 84.0}, {-0.4, 0.0}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(COberflTemp::SurfaceTemperature(c.tu, c.tu, 20.0, 8.0, 0.0, 0.0, 0.0), c.expected)
            << c.tu;
}

// The listing's rows of temperatures each show their own value, in whole degrees: the
// flue gas at the entry 140.4 -> 140, the surrounding air 20, the surface 31.6 -> 32.
TEST(COberflTemp, ListingShowsEachTemperatureInItsOwnRow) {
    orvtest::ScopedValueGlobals globals;
    COberflTemp t;
    t.m_dTe = 140.4;
    t.m_dTu = 20.0;
    t.m_dAlphaI = 12.34;
    t.m_dAlphaA = 8.0;
    t.m_dTo = 31.6;
    CAusgabeListe lines;
    int counter = 0;
    t.AddOutputLines(counter, lines);
    std::map<std::string, std::string> rows;
    for (int i = 0; i < lines.GetSize(); ++i) {
        CString value = lines[i]->m_Wert1;
        value.TrimRight(); // the value texts come padded to their field
        rows[lines[i]->m_Bezeichnung.str()] = value.str();
    }
    EXPECT_EQ(rows[LoadStringId(10685).str()], "140");
    EXPECT_EQ(rows[LoadStringId(10686).str()], "20");
    EXPECT_EQ(rows[LoadStringId(10687).str()], "32");
}

TEST(COberflTemp, CalculateWithoutSectionChangesNothing) {
    COberflTemp t;
    t.m_dTe = 200.0;
    t.m_dTo = 12.0;
    t.Calculate();
    EXPECT_DOUBLE_EQ(t.m_dTo, 12.0);
}

TEST(COberflTemp, CopyAndArchiveRoundTrip) {
    COberflTemp a;
    a.m_dAlphaA = 8.0;
    a.m_dAlphaI = 20.0;
    a.m_dR1 = 0.1;
    a.m_dR23 = 0.5;
    a.m_dR45 = 0.2;
    a.m_dTu = 20.0;
    a.m_dTe = 200.0;
    a.m_dTo = 80.0;
    a.m_nArt = 1;
    a.m_nId2 = 2;
    a.m_nId1 = 3;
    a.m_dDi = 0.18;
    a.m_dDa = 0.25;
    a.m_nForm = 2;
    a.m_dWert1 = 1.5;
    a.m_dWert2 = 2.5;
    a.m_strName = "Schornstein (1.1)";
    a.m_strBemerkung = "Wand zum Wohnraum";
    COberflTemp b;
    b.CopyFrom(a);
    EXPECT_TRUE(a == b);
    b.m_dR45 = 0.3;
    EXPECT_TRUE(a != b);

    CMemFile out;
    {
        CArchive ar(&out, CArchive::store);
        a.Serialize(ar);
    }
    CMemFile in(out.Detach());
    COberflTemp c;
    CArchive ar(&in, CArchive::load);
    c.Serialize(ar);
    EXPECT_EQ(ar.GetRemaining(), 0u);
    EXPECT_TRUE(a == c);
    EXPECT_EQ(c.m_strBemerkung, "Wand zum Wohnraum");
    EXPECT_EQ(c.m_nId1, 3);
}
