// The heat generator in the exchange texts: the section "Feuerstätte-1" and the WRZ and
// WIDERSTAND tags.

#include <gtest/gtest.h>

#include "appliances/CWaerme.h"
#include "model/CAufBauE.h"
#include "support/TestSupport.h"
#include "values/BrstTabelle.h"

using namespace orvtest;

// The burner kind decides between two codes for the same fuel word: natural gas is 1 without a fan
// and 0 with one. An empty burner kind counts as not being without a fan, which gives 4 for the
// liquid gas mixture. The words must match in full, so "Erdgas H" is not taken as "Erdgas" and
// falls back to 0.
TEST(CWaermeExchangeTest, FuelWordsAndBurnerKinds) {
    const struct {
        const char *fuel, *burner;
        int code;
    } cases[] = {
        {"Erdgas", "ohne Gebläse", 1},
        {"Erdgas", "mit Gebläse", 0},
        {"Flüssiggas/-Luftgemisch", "ohne Gebläse", 5},
        {"Flüssiggas/-Luftgemisch", "", 4},
        {"Stadtgas", "ohne Gebläse", 1},
        {"Heizöl", "ohne Gebläse", 6},
        {"Holz", "", 11},
        {"Erdgas H", "ohne Gebläse", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CWaerme::FuelCodeFromText(c.fuel, c.burner), c.code) << c.fuel << " / " << c.burner;
}

TEST(CWaermeExchangeTest, ImportOfTheFirstAppliance) {
    // The fuel table is shared by the whole process. It is emptied before filling, so that the
    // positions are known, and once more at the end for the tests that follow.
    ClearFuelTable();
    // Code 6 is put in third place on purpose: the appliance stores the position in the table,
    // here 2, and not the code.
    for (int code : {0, 1, 6}) {
        BRSTSATZ s;
        s.nBrstNr = code;
        s.dCO2Max = 11.0;
        AppendFuelRecord(s);
    }
    TempDir dir;
    // the exchange file is in the disk code page
    const std::string ini =
        "[Feuerst\xe4tte-1]\r\nHersteller=Muster \"AG\"\r\nTyp=K 24\r\nBaujahr=1999\r\n"
        "QN=0\r\nQNMAX=24\r\nQNMIN=8\r\nBrennerArt=ohne Gebl\xe4se\r\nBrennstoff=Heiz\xf6l\r\n";
    WriteText(dir.file("import.txt"), ini);
    CAufBauE aufbau;
    CWaerme w(&aufbau);
    // The text has no flue-gas temperature. This odd value shows whether the import clears the old
    // contents before it reads the new ones.
    w.m_Tw.SetValue(333.0);
    w.ImportFromText(dir.file("import.txt").c_str());
    EXPECT_EQ(w.m_Hersteller.GetValue(), CString("Muster \"AG\""));
    EXPECT_EQ(w.m_Typ.GetValue(), CString("K 24"));
    EXPECT_DOUBLE_EQ(w.m_Qn.GetValue(), 24.0) << "QNMAX when QN is 0";
    EXPECT_DOUBLE_EQ(w.m_Qn_TL.GetValue(), 8.0);
    EXPECT_EQ(w.m_Brst.GetValue(), 2) << "fuel code 6";
    EXPECT_NE(w.m_Tw.GetValue(), 333.0) << "values start from their initial state";
    EXPECT_NE(w.GetOwnerStatus(), 0);
    ClearFuelTable();
}

// The tag is built from the shape: for form 2 the two diameter attributes carry the sides 0.12 and
// 0.2, and the diameter 0.13 is left out. Quotes inside a value become &quot;, since a bare one
// would end the attribute.
TEST(CWaermeExchangeTest, WrzAndWiderstandTags) {
    CAufBauE aufbau;
    CWaerme w(&aufbau);
    w.SetId(2, 1);
    w.m_QForm.SetValue(2);
    w.m_L1.SetValue(0.12);
    w.m_L2.SetValue(0.2);
    w.m_Dhw.SetValue(0.13);
    w.m_Hersteller.SetValue("Muster \"AG\"");
    w.m_Qn.SetValue(24.0);
    w.m_Tw.SetValue(150.0);
    w.m_FeuA.SetValue(0.5);
    w.m_PwuFlag = 1;
    CString text;
    w.ExportTags(text, 0);
    EXPECT_EQ(text.Find("<WRZ BELEGUNG=2 POS=1 QFORM=\"RECHTECK\" DURCHM=0.120 DURCHM2=0.200 TYP=\"\" "
                        "HERSTELL=\"Muster &quot;AG&quot;\""),
              0)
        << text.c_str();
    EXPECT_NE(text.Find("FEUERRAUM=0.5000 NENNWL=24.0 PWU=\"JA\" TW=150.0>"), -1) << text.c_str();
    // The whole tag has to stay on one line.
    EXPECT_EQ(text.Find('\n'), -1);

    // The four entries cover the ways a fitting is written. Type 15 has an angle of 30 but is
    // exported with 0, while the bend of type 4 keeps its 45.0. The entry with the count 0 gives
    // no tag. Type 13 has no word of its own and becomes UNBEKANNT, with its text as the
    // description.
    w.m_Zeta.Eintrag(0).m_nTyp = 15;
    w.m_Zeta.Eintrag(0).m_Anzahl.SetValue(1);
    w.m_Zeta.Eintrag(0).m_Winkel.SetValue(30.0);
    w.m_Zeta.Eintrag(1).m_nTyp = 4;
    w.m_Zeta.Eintrag(1).m_Anzahl.SetValue(2);
    w.m_Zeta.Eintrag(1).m_Winkel.SetValue(45.0);
    w.m_Zeta.Eintrag(2).m_nTyp = 13;
    w.m_Zeta.Eintrag(2).m_Anzahl.SetValue(0); // unused
    w.m_Zeta.Eintrag(3).m_nTyp = 13;
    w.m_Zeta.Eintrag(3).m_Anzahl.SetValue(3);
    w.m_Zeta.Eintrag(3).m_Text.SetValue("Klappe \"A\"");
    CString tags;
    w.ExportWiderstandTags(tags);
    EXPECT_EQ(tags, CString("<WIDERSTAND ANZAHL=1 TYP=\"UEBERG\" BEZEICHNUNG=\"\" WINKEL=0 DURCHM=0>"
                            "<WIDERSTAND ANZAHL=2 TYP=\"BOGEN\" BEZEICHNUNG=\"\" WINKEL=45.0 DURCHM=0>"
                            "<WIDERSTAND ANZAHL=3 TYP=\"UNBEKANNT\" BEZEICHNUNG=\"Klappe &quot;A&quot;\" "
                            "WINKEL=0 DURCHM=0>"));
}
