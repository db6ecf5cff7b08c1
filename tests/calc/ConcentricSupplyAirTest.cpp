// The supply air of a concentric air-flue system passes the chimney head's air inlet before it
// flows down the annular gap: its loss belongs to the supply-air pressure P_B whether the gap's
// heat is reckoned as a still air layer (the shipped setting) or by the counter-flow balance.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "ShippedTables.h"
#include "appliances/CWaerme.h"
#include "components/CErgebnis.h"
#include "components/CSKopf.h"
#include "settings/COrvalinApp.h"

using namespace orvtest;

// The concentric project of the page tests (overpressure, room-sealed, a 1 m concentric piece
// and a 6 m chimney in the shipped system Ø 0.08 m in a 0.125 m shaft), its appliance's
// overpressure P_WO set to 17 Pa.
//
// Still air layer, the gap's air at 15 degC (worked by hand): rho = 93343 / (288 * 288.15) =
// 1.1248 kg/m3; gap A_L = pi/4 (0.125^2 - 0.084^2) = 0.006730 m2; m_L = 10.026 g/s, w =
// 0.010026 / 0.006730 / 1.1248 = 1.3245 m/s, rho w^2 / 2 = 0.9865 Pa. Friction of the gap
// 1.74 Pa (piece) + 10.45 Pa (chimney) = 12.19 Pa. The head's inlet adds 1.2 * zeta * 0.9865:
//   zeta 0:            P_B = 12.19 Pa
//   zeta 1.5:          1.2 * 1.5 * 0.9865 = 1.78 Pa, P_B = 13.97 Pa
//   zeta 0 + grille:   1.2 * 1.0 * 0.9865 = 1.18 Pa, P_B = 13.37 Pa
// The flue-gas side does not depend on the inlet: P_ZO = 3.15 Pa, and P_ZOe = 17 - P_B - 0.83
// (the piece's resistance less its draught): 3.98 Pa at zeta 0, so 3.98 - 1.78 = 2.20 Pa at
// zeta 1.5 and 3.98 - 1.18 = 2.80 Pa with the grille; P_ZO <= P_ZOe holds only at zeta 0. The
// counter-flow balance (its P_B 14.80 / 16.63 Pa, P_ZO 0.47 Pa, P_ZOe 1.40 / -0.43 Pa) gives
// the same verdicts.
TEST(ConcentricSupplyAir, TheHeadsAirInletCountsInBothGapModels) {
    struct Case {
        int ringSpalt;
        double zeta;
        int grille;
        double pB;  // hand value, 0: not worked by hand
        bool holds; // P_ZO <= P_ZOe
    };
    const Case cases[] = {
        {1, 0.0, 0, 12.19, true}, {1, 1.5, 0, 13.97, false}, {1, 0.0, 1, 13.37, false},
        {0, 0.0, 0, 0.0, true},   {0, 1.5, 0, 0.0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("RingSpalt " + std::to_string(c.ringSpalt) + ", zeta " + std::to_string(c.zeta) +
                     ", grille " + std::to_string(c.grille));
        ShippedTables t;
        theApp.WriteProfileInt("Global", "RingSpalt", c.ringSpalt);
        COrvalinDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument((std::filesystem::path(ORV_SOURCE_DIR) / "tests" / "data" /
                                        "document" / "Luft-Abgas-System-konzentrisch.ov1")
                                           .c_str()));
        COrvalinDoc::CScope scope{doc};
        CMuendung &outlet = doc.SKopf().m_Muendung;
        outlet.m_ZetaEintritt.SetValue(c.zeta);
        outlet.m_bVergittert = c.grille;
        CWaerme &w = *doc.Waerme().GetAt(0);
        w.m_Pwo.SetValue(17.0);
        w.m_Pw.SetValue(-17.0);
        CSingleCalcData data;
        ASSERT_TRUE(orvbench::CalculateAsWindows(doc, data));
        ASSERT_TRUE(doc.IsCalculated());
        for (const auto &b : t.env.ui.boxes)
            ADD_FAILURE() << b.text.c_str();
        ASSERT_EQ(doc.SKopf().m_Ergebnisse.GetSize(), 1);
        const CErgebnis &r = *doc.SKopf().m_Ergebnisse.GetAt(0);
        if (c.pB > 0.0) {
            EXPECT_NEAR(r.m_PB, c.pB, 0.02);
            EXPECT_NEAR(-r.m_Pz, 3.15, 0.01) << "P_ZO";
            EXPECT_NEAR(-r.m_Pze, 3.98 - (c.pB - 12.19), 0.02) << "P_ZOe";
        }
        EXPECT_EQ(r.m_Bedingung[BED_DRUCK] != 0, c.holds) << "P_ZO " << -r.m_Pz << ", P_ZOe " << -r.m_Pze;
        EXPECT_EQ(doc.SKopf().AllConditionsMet() == 1, c.holds);
        // the report prints the verdict beside "Pzo <= Pzoe"
        std::map<std::string, std::string> report;
        for (const auto &[name, value] : doc.SKopf().ListReportVariables())
            report[name.str()] = value.str();
        EXPECT_EQ(report["DruckText"], "Druckbedingung  Pzo <= Pzoe");
        EXPECT_EQ(report["Fkt_p"], c.holds ? "ja" : "nein");
    }
}
