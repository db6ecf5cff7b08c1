#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/ui/UiHooks.h"
#include "values/CMEinheitListe.h"

namespace {

using Fn = std::function<double(double)>;

// Expected conversions written from the standard conversion factors, row = from, column = to.
struct Group {
    std::vector<unsigned short> units;
    std::vector<std::vector<Fn>> cells;
};

Fn Id() {
    return [](double x) { return x; };
}

std::vector<Group> ConversionTable() {
    return {
        {{EH_KW, EH_PS, EH_CALS, EH_KCALH},
         {{Id(), [](double x) { return x / 0.7355; }, [](double x) { return x * 1000 / 4.19; },
           [](double x) { return x * 1000 / 1.16; }},
          {[](double x) { return x * 0.7355; }, Id(), [](double x) { return x * 735.5 / 4.19; },
           [](double x) { return x * 735.5 / 1.16; }},
          {[](double x) { return x * 4.19 / 1000; }, [](double x) { return x * 4.19 / 735.5; }, Id(),
           [](double x) { return x * 4.19 / 1.16; }},
          {[](double x) { return x * 1.16 / 1000; }, [](double x) { return x * 1.16 / 735.5; },
           [](double x) { return x * 1.16 / 4.19; }, Id()}}},
        {{EH_GRAD_C, EH_KELVIN, EH_GRAD_F, EH_GRAD_R},
         {{Id(), [](double x) { return x + 273.15; }, [](double x) { return (x + 17.78) / 0.5556; },
           [](double x) { return x / 1.25; }},
          {[](double x) { return x - 273.15; }, Id(), [](double x) { return (x - 273.15 + 17.78) / 0.5556; },
           [](double x) { return (x - 273.15) / 1.25; }},
          {[](double x) { return x * 0.5556 - 17.78; }, [](double x) { return x * 0.5556 - 17.78 + 273.15; },
           Id(), [](double x) { return (x * 0.5556 - 17.78) / 1.25; }},
          {[](double x) { return x * 1.25; }, [](double x) { return x * 1.25 + 273.15; },
           [](double x) { return (x * 1.25 + 17.78) / 0.5556; }, Id()}}},
        {{EH_PA, EH_MBAR, EH_AT, EH_MMWS, EH_ATM, EH_TORR},
         {{Id(), [](double x) { return x / 100; }, [](double x) { return x * 1.0197e-5; },
           [](double x) { return x * 0.10197; }, [](double x) { return x * 0.9869e-5; },
           [](double x) { return x * 0.75006e-2; }},
          {[](double x) { return x * 100; }, Id(), [](double x) { return x * 1.0197e-3; },
           [](double x) { return x * 10.197; }, [](double x) { return x * 0.98692e-3; },
           [](double x) { return x * 0.75006; }},
          {[](double x) { return x * 98066.5; }, [](double x) { return x * 980.665; }, Id(),
           [](double x) { return x * 10000.3; }, [](double x) { return x * 0.96784; },
           [](double x) { return x * 735.56; }},
          {[](double x) { return x * 9.80645; }, [](double x) { return x * 0.098064; },
           [](double x) { return x * 0.99997e-4; }, Id(), [](double x) { return x * 0.96781e-4; },
           [](double x) { return x * 0.073554; }},
          {[](double x) { return x * 101325; }, [](double x) { return x * 1013.25; },
           [](double x) { return x * 1.03323; }, [](double x) { return x * 10332.6; }, Id(),
           [](double x) { return x * 760; }},
          {[](double x) { return x * 133.32; }, [](double x) { return x * 1.3332; },
           [](double x) { return x * 1.3565e-3; }, [](double x) { return x * 13.595; },
           [](double x) { return x * 1.3158e-3; }, Id()}}},
        {{EH_KG_S, EH_KG_H, EH_G_S, EH_G_H},
         {{Id(), [](double x) { return x * 3600; }, [](double x) { return x * 1000; },
           [](double x) { return x * 3600000; }},
          {[](double x) { return x / 3600; }, Id(), [](double x) { return x / 3.6; },
           [](double x) { return x * 1000; }},
          {[](double x) { return x / 1000; }, [](double x) { return x * 3.6; }, Id(),
           [](double x) { return x * 3600; }},
          {[](double x) { return x / 3600000; }, [](double x) { return x / 1000; },
           [](double x) { return x / 3600; }, Id()}}},
        {{EH_M, EH_DM, EH_CM, EH_MM, EH_INCH},
         {{Id(), [](double x) { return x * 10; }, [](double x) { return x * 100; },
           [](double x) { return x * 1000; }, [](double x) { return x * 100 / 2.54; }},
          {[](double x) { return x / 10; }, Id(), [](double x) { return x * 10; },
           [](double x) { return x * 100; }, [](double x) { return x * 10 / 2.54; }},
          {[](double x) { return x / 100; }, [](double x) { return x / 10; }, Id(),
           [](double x) { return x * 10; }, [](double x) { return x / 2.54; }},
          {[](double x) { return x / 1000; }, [](double x) { return x / 100; },
           [](double x) { return x / 10; }, Id(), [](double x) { return x / 25.4; }},
          {[](double x) { return x * 2.54 / 100; }, [](double x) { return x * 2.54 / 10; },
           [](double x) { return x * 2.54; }, [](double x) { return x * 25.4; }, Id()}}},
        {{EH_M2, EH_DM2, EH_CM2, EH_MM2},
         {{Id(), [](double x) { return x * 100; }, [](double x) { return x * 10000; },
           [](double x) { return x * 1000000; }},
          {[](double x) { return x / 100; }, Id(), [](double x) { return x * 100; },
           [](double x) { return x * 10000; }},
          {[](double x) { return x / 10000; }, [](double x) { return x / 100; }, Id(),
           [](double x) { return x * 100; }},
          {[](double x) { return x / 1000000; }, [](double x) { return x / 10000; },
           [](double x) { return x / 100; }, Id()}}},
    };
}

TEST(CMEinheitListeTest, ConvertsEveryPairOfEveryGroupBothWays) {
    // inputs with at most six decimals: the formulas take the value printed with six decimals
    const double inputs[] = {1.0, 20.0, -7.25, 123.456789};
    for (const Group &g : ConversionTable()) {
        for (size_t from = 0; from < g.units.size(); ++from) {
            for (size_t to = 0; to < g.units.size(); ++to) {
                for (double x : inputs) {
                    SCOPED_TRACE(testing::Message() << std::hex << g.units[from] << " -> " << g.units[to]
                                                    << " x=" << std::dec << x);
                    double expected = g.cells[from][to](x);
                    double got = g_EinheitListe.ConvertUnit(x, g.units[from], g.units[to]);
                    EXPECT_NEAR(got, expected, 1e-12 * std::max(1.0, std::fabs(expected)));
                }
            }
        }
    }
}

TEST(CMEinheitListeTest, WorkedExamples) {
    EXPECT_NEAR(g_EinheitListe.ConvertUnit(20, EH_GRAD_C, EH_GRAD_F), 67.998, 0.001);
    EXPECT_NEAR(g_EinheitListe.ConvertUnit(68, EH_GRAD_F, EH_GRAD_C), 20.0008, 1e-9);
    EXPECT_DOUBLE_EQ(g_EinheitListe.ConvertUnit(1, EH_AT, EH_MBAR), 980.665);
    EXPECT_DOUBLE_EQ(g_EinheitListe.ConvertUnit(980.665, EH_MBAR, EH_AT), 980.665 * 1.0197e-3);
    EXPECT_DOUBLE_EQ(g_EinheitListe.ConvertUnit(1, EH_DM, EH_MM), 100);
    EXPECT_DOUBLE_EQ(g_EinheitListe.ConvertUnit(1, EH_DM2, EH_MM2), 10000);
    EXPECT_NEAR(g_EinheitListe.ConvertUnit(1, EH_PS, EH_CALS), 175.537, 0.0005);
    // 0.0000004 kg/s enters the formula as 0.000000
    EXPECT_EQ(g_EinheitListe.ConvertUnit(4e-7, EH_KG_S, EH_G_H), 0.0);
    EXPECT_NEAR(g_EinheitListe.ConvertUnit(1.44, EH_G_H, EH_KG_S), 4e-7, 1e-18);
}

TEST(CMEinheitListeTest, ListOrderNamesAndFormulaText) {
    const unsigned short order[] = {0x100,  0x101,  0x102,  0x103, 0x200, 0x201, 0x202, 0x203,
                                    0x300,  0x301,  0x302,  0x303, 0x304, 0x305, 0x400, 0x401,
                                    0x402,  0x403,  0x500,  0x501, 0x502, 0x503, 0x504, 0xA000,
                                    0xA001, 0xA002, 0xA003, 0x600, 0x700, 0x800, 0x900, 0xC000};
    ASSERT_EQ(g_EinheitListe.GetSize(), 32);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(g_EinheitListe.GetAt(i)->GetCode(), order[i]) << i;

    EXPECT_EQ(g_EinheitListe.GetUnitText(EH_GRAD_C), "°C");
    EXPECT_EQ(g_EinheitListe.GetUnitText(EH_MMWS), "mm Ws");
    EXPECT_EQ(g_EinheitListe.GetUnitText(EH_M2), "m²");
    EXPECT_EQ(g_EinheitListe.GetUnitText(EH_KG_M3), "kg/m³");
    EXPECT_EQ(g_EinheitListe.GetUnitText(EH_W_MK), "W/m*K");
    EXPECT_EQ(g_EinheitListe.GetUnitText(EH_FEST2), "");
    EXPECT_EQ(g_EinheitListe.GetUnitText(EH_D000), "");

    EXPECT_EQ(g_EinheitListe.Find(EH_KW)->GetFormulas(),
              "%f,@%f,0.7355,/,@%f,1000,*,4.19,/,@%f,1000,*,1.16,/,@");
    EXPECT_EQ(g_EinheitListe.Find(EH_GRAD_C)->GetFormulas(),
              "%f,@%f,273.15,+,@%f,17.78,+,0.5556,/,@%f,1.25,/,@");
    for (unsigned short u : {EH_PROZENT, EH_KG_M3, EH_M2K_W, EH_W_MK, EH_M3_H}) {
        EXPECT_EQ(g_EinheitListe.Find(u)->GetFormulas(), "");
        EXPECT_EQ(g_EinheitListe.ConvertUnit(12.3456789, u, u), 12.3456789);
    }
}

TEST(CMEinheitListeTest, UnitsOutsideTheListAreNeitherNamedNorConverted) {
    EXPECT_EQ(g_EinheitListe.ConvertUnit(5.0, EH_FEST2, EH_FEST2), 0.0);
    EXPECT_EQ(g_EinheitListe.ConvertUnit(5.0, 0, EH_PA), 0.0);
    EXPECT_FALSE(g_EinheitListe.IsConvertible(EH_PA, EH_GRAD_C));
    EXPECT_FALSE(g_EinheitListe.IsConvertible(EH_PA, 0x306));
    EXPECT_TRUE(g_EinheitListe.IsConvertible(EH_PA, EH_TORR));
    EXPECT_TRUE(g_EinheitListe.IsConvertible(EH_PROZENT, EH_PROZENT));
}

TEST(CMEinheitListeTest, FillListGivesTheGroupInIndexOrder) {
    const std::vector<CString> pressure = {"Pa", "mbar", "at", "mm Ws", "atm", "Torr"};
    EXPECT_EQ(g_EinheitListe.GetGroupNames(0x300), pressure);
    EXPECT_EQ(g_EinheitListe.GetGroupNames(0x3FF), pressure);
    EXPECT_EQ(g_EinheitListe.GetGroupNames(EH_MM2), (std::vector<CString>{"m²", "dm²", "cm²", "mm²"}));
    EXPECT_TRUE(g_EinheitListe.GetGroupNames(EH_FEST2).empty());
}

TEST(CMEinheitListeTest, TargetIndexBeyondTheGroupTakesTheLastFormula) {
    // index 9 of the length group does not exist: the last formula (to Inch) is used
    EXPECT_DOUBLE_EQ(g_EinheitListe.ConvertUnit(2.54, EH_CM, 0x509), 1.0);
}

TEST(CMEinheitListeTest, BrokenFormulaShowsTheConversionErrorAndGivesZero) {
    CRecordingUiHooks ui;
    CScopedUiHooks scope(&ui);
    // no separator after the first character: no formula at all
    CMEinheitElement noFormula(0x100, "kW", "%f,1000,*,");
    EXPECT_EQ(noFormula.EvalFormula(3.0, 0x103), 0.0);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Fehler beim Umrechnen von 3d nach 100d !");

    // an operator with too few values on the stack is an error, not a crash
    CMEinheitElement shortStack(0x2AB, "x", "%f,@*,@");
    double result = -1;
    EXPECT_FALSE(shortStack.TryEvalFormula(3.0, 0x201, result));
    EXPECT_EQ(result, 0.0);
    EXPECT_EQ(shortStack.EvalFormula(3.0, 0x201), 0.0);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[1].text, "Fehler beim Umrechnen von 1d nach 2abd !");
    EXPECT_EQ(shortStack.EvalFormula(3.0, 0x200), 3.0);
    EXPECT_EQ(ui.boxes.size(), 2u);
}

} // namespace
