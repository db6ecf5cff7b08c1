#include "components/CDinBezeichnung.h"

#include <gtest/gtest.h>

#include "model/CRechnen.h"
#include "model/DataObjectTestSupport.h"

using namespace orvtest;

namespace {

BRSTSATZ Fuel(int group) {
    BRSTSATZ b;
    b.nGruppe = static_cast<int16_t>(group);
    return b;
}

// Records of a dry section: inner wall well above the dew point.
struct Records {
    CRechnen temp;
    CRechnen press;
    Records(double tIn, double ph, double pr, double wdw) {
        temp.m_Te.SetValue(tIn);
        temp.m_Wdw.SetValue(wdw);
        temp.m_Tiob.SetValue(120.0);
        temp.m_Tp.SetValue(45.0);
        temp.m_TpZuschlag.SetValue(5.0);
        press.m_PH.SetValue(ph);
        press.m_PR.SetValue(pr);
    }
};

} // namespace

TEST(CDinBezeichnungTest, TemperatureClassesByFuelGroup) {
    struct Case {
        double t;
        int group;
        const char *expected;
    } cases[] = {
        {80.0, 0, "T080"},  {80.01, 0, "T100"}, {200.0, 3, "T200"}, {300.0, 0, "T300"},
        {300.5, 0, "T400"}, {20.0, 1, "T400"},  {400.0, 2, "T400"}, {400.1, 1, "T450"},
        {600.0, 0, "T600"}, {600.1, 0, "T???"}, {650.0, 2, "T???"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CDinBezeichnung::TemperatureClass(c.t, c.group), c.expected) << c.t << " group " << c.group;
}

TEST(CDinBezeichnungTest, PressureAndThermalResistanceClasses) {
    EXPECT_EQ(CDinBezeichnung::PressureClass(0.0), "N1/N2");
    EXPECT_EQ(CDinBezeichnung::PressureClass(-0.01), "P1/P2");
    EXPECT_EQ(CDinBezeichnung::PressureClass(-200.0), "P1/P2");
    EXPECT_EQ(CDinBezeichnung::PressureClass(-200.1), "H1/H2");
    EXPECT_EQ(CDinBezeichnung::ThermalResistanceClass(1.5), "TR99");
    EXPECT_EQ(CDinBezeichnung::ThermalResistanceClass(0.125), "TR12");
    EXPECT_EQ(CDinBezeichnung::ThermalResistanceClass(0.0), "TR00");
    EXPECT_EQ(CDinBezeichnung::ThermalResistanceClass(0.99), "TR99");
}

TEST(CDinBezeichnungTest, BuildsTheWholeDesignation) {
    ScopedFuels fuels{Fuel(0), Fuel(1), Fuel(2), Fuel(3)};
    CAufBauE aufbau;
    aufbau.m_Feuchte.SetValue(1);
    aufbau.m_ArtFeuerstaette.SetValue(1);

    CDinBezeichnung din;
    Records r(180.0, 10.0, 12.0, 0.0);
    // wet by the make-up's moisture, x = -2 Pa: positive pressure up to 200 Pa
    din.Build(r.temp, r.press, 0.0, 0, false, &aufbau);
    EXPECT_EQ(din.m_Bezeichnung.GetValue(), "DIN V 18160-1 - T200-P1/P2-W-1-O-TR00");

    // a connecting piece: its pressure addition counts, the moisture setting does not force W
    din.Build(r.temp, r.press, 2.0, 1, true, &aufbau);
    EXPECT_EQ(din.m_Bezeichnung.GetValue(), "DIN V 18160-1 - T400-N1/N2-D-2-G-TR00");
    EXPECT_EQ(din.m_bVerb, 1);

    // the addition is ignored for a chimney section; group 1 without open fireplace: class 3
    aufbau.m_Feuchte.SetValue(0);
    aufbau.m_ArtFeuerstaette.SetValue(2);
    Records deep(90.0, 10.0, 260.0, 0.125);
    deep.temp.m_Tiob.SetValue(49.9); // below dew point + supplement: wet
    din.Build(deep.temp, deep.press, 500.0, 1, false, &aufbau);
    EXPECT_EQ(din.m_Bezeichnung.GetValue(), "DIN V 18160-1 - T400-H1/H2-W-3-G-TR12");
    din.Build(deep.temp, deep.press, 0.0, 2, false, &aufbau);
    EXPECT_EQ(din.m_Korrosion, "3");
    din.Build(deep.temp, deep.press, 0.0, 3, false, &aufbau);
    EXPECT_EQ(din.m_Bezeichnung.GetValue(), "DIN V 18160-1 - T100-H1/H2-W-2-O-TR12");
    // a fuel index outside the loaded rows counts as group 0
    din.Build(deep.temp, deep.press, 0.0, 17, false, nullptr);
    EXPECT_EQ(din.m_Bezeichnung.GetValue(), "DIN V 18160-1 - T100-H1/H2-W-1-O-TR12");
}

TEST(CDinBezeichnungTest, RecordHoldsTheSixClassesAndRoundTrips) {
    CDinBezeichnung din;
    din.m_Temperatur = "T200";
    din.m_Druck = "N1/N2";
    din.m_Korrosion = "1";
    din.m_Russbrand = "O";
    din.m_Kondensat = "W";
    din.m_Waermewid = "TR05";
    din.m_Bezeichnung.SetValue("not stored");
    const auto bytes = StoreObject(din);
    HandArchive hand;
    hand.Text("T200").Text("N1/N2").Text("1").Text("O").Text("W").Text("TR05");
    EXPECT_EQ(bytes, hand.Bytes());

    CDinBezeichnung back;
    EXPECT_EQ(LoadObject(back, bytes), 0u);
    EXPECT_EQ(back.m_Kondensat, "W");
    EXPECT_EQ(back.m_Waermewid, "TR05");
    // the text comes back composed from the classes, in the order the calculation builds it
    EXPECT_EQ(back.m_Bezeichnung.GetValue(), "DIN V 18160-1 - T200-N1/N2-W-1-O-TR05");
    // a section never calculated keeps no classes and reads back without a designation
    CDinBezeichnung none, noneBack;
    noneBack.m_Bezeichnung.SetValue("left over");
    EXPECT_EQ(LoadObject(noneBack, StoreObject(none)), 0u);
    EXPECT_TRUE(noneBack.m_Bezeichnung.GetValue().IsEmpty());

    CDinBezeichnung copy;
    copy.CopyFrom(din);
    EXPECT_EQ(copy.m_Bezeichnung.GetValue(), "not stored");
    EXPECT_EQ(StoreObject(copy), bytes);
}
