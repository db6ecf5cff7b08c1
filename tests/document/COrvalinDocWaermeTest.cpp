// The heat generators and rooms of the document: their array, group copies, room links and
// operating states, and the queries about them.

#include <gtest/gtest.h>

#include "DocumentTestSupport.h"
#include "model/DataObjectTestSupport.h"

using namespace orvtest;

namespace {

// Takes the reference while w still owns the object, since w is empty after the move. From then on
// the array owns the appliance, so the reference holds only as long as the appliance stays in it.
// brst is a position in the fuel list, not a fuel number: position 3 in FuelQueries is BRSTNR 11.
// The status is VRQ_OK because an appliance counts as unchecked otherwise, and several queries
// pass over those.
CWaerme &AddWaerme(COrvalinDoc &doc, int id1, int id2, int brst = 0) {
    auto w = std::make_unique<CWaerme>();
    w->SetId(id1, id2);
    w->m_Brst.SetValue(brst);
    w->SetOwnerStatus(VRQ_OK);
    CWaerme &ref = *w;
    doc.Waerme().Add(std::move(w));
    return ref;
}

// The array owns the record and the returned reference borrows it. Room numbers need not be
// unique, and the room link test adds number 5 twice on purpose.
CAufRaum_MF &AddRaum(COrvalinDoc &doc, int raumNr, int art) {
    auto r = std::make_unique<CAufRaum_MF>();
    r->m_nRaumNr = raumNr;
    r->m_RaumArt.SetValue(art);
    CAufRaum_MF &ref = *r;
    doc.AufRaumMF().Add(std::move(r));
    return ref;
}

// The cast is explicit because nGruppe is a 16-bit field. resId stays 0 for fuels whose name no
// test reads.
BRSTSATZ Fuel(int nr, int gruppe, int resId = 0) {
    BRSTSATZ f;
    f.nBrstNr = nr;
    f.nGruppe = static_cast<int16_t>(gruppe);
    f.nResId = resId;
    return f;
}

// The marker keeps a result that holds no text apart from one that holds an empty text, which is
// the expected answer for a missing appliance. It also turns a null text into a failed comparison
// instead of a null dereference.
CString WaermeInfoText(const CDocInfoResult &r) {
    return r.AsText() ? *r.AsText() : CString("<no text>");
}

// The rows build on each other, so their order matters. Cell value 0 puts the appliance in
// operation, 1 clears both flags and 2 locks it. In the third row appliance 1.2 gets the unknown 7
// and keeps the lock that the second row gave it. The call returns true only for the second row,
// the one that leaves no appliance in operation.
TEST(COrvalinDocWaermeTest, OperatingStatesFromTheMatrix) {
    // Declared before doc, so the environment is set up first and destroyed last.
    DocumentTestEnv env;
    COrvalinDoc doc;
    CWaerme &a = AddWaerme(doc, 1, 1);
    CWaerme &b = AddWaerme(doc, 1, 2);
    CWaerme &c = AddWaerme(doc, 2, 1);
    CWaerme &d = AddWaerme(doc, 2, 2);
    CBelegTabelle m;
    m.Build(2, 2);
    struct Case {
        int cell[4];
        bool noneInOperation;
        int inBetrieb[4];
        int gesperrt[4];
    };
    // each row: cells (1.1, 1.2, 2.1, 2.2); an unknown value leaves the flags as they were
    const Case cases[] = {
        {{0, 1, 2, 0}, false, {1, 0, 0, 1}, {0, 0, 1, 0}},
        {{1, 2, 1, 2}, true, {0, 0, 0, 0}, {0, 1, 0, 1}},
        {{0, 7, 2, 1}, false, {1, 0, 0, 0}, {0, 1, 1, 0}},
        {{9, 9, 9, 0}, false, {1, 0, 0, 1}, {0, 1, 1, 0}},
    };
    CWaerme *w[4] = {&a, &b, &c, &d};
    for (const Case &cs : cases) {
        // Row by row through the 2 x 2 matrix: k = 2 gives At(1, 0), the cell of appliance 2.1.
        for (int k = 0; k < 4; ++k)
            m.At(k / 2, k % 2).SetValue(cs.cell[k]);
        EXPECT_EQ(doc.SetWrzOperatingStates(m), cs.noneInOperation) << cs.cell[0] << cs.cell[1] << cs.cell[2];
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(w[k]->m_InBetrieb, cs.inBetrieb[k]) << "appliance " << k;
            EXPECT_EQ(w[k]->m_Gesperrt, cs.gesperrt[k]) << "appliance " << k;
        }
    }
}

TEST(COrvalinDocWaermeTest, RoomLinksByRoomGroupOrTheOneRoom) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    CWaerme &a = AddWaerme(doc, 1, 1);
    CWaerme &b = AddWaerme(doc, 1, 2);
    CWaerme &c = AddWaerme(doc, 2, 1);
    CAufRaum_MF &r0 = AddRaum(doc, 5, 0);
    CAufRaum_MF &r1 = AddRaum(doc, 7, 0);
    CAufRaum_MF &r2 = AddRaum(doc, 5, 1);
    doc.LinkWrzToAufRaum();
    // The expected groups follow the order of the room records: 5, 7, 5. The room itself is then
    // found by that number, which is why c ends up at r0 and not at r2.
    EXPECT_EQ(a.m_Gruppe.GetValue(), 5);
    EXPECT_EQ(b.m_Gruppe.GetValue(), 7);
    EXPECT_EQ(c.m_Gruppe.GetValue(), 5);
    EXPECT_EQ(a.GetAufRaumMF(), &r0);
    EXPECT_EQ(b.GetAufRaumMF(), &r1);
    EXPECT_EQ(c.GetAufRaumMF(), &r0); // the first record of its room group
    (void)r2;

    // With the one-room switch set, b also moves to the first room, although it was linked to room
    // 7 before.
    doc.SetEinRaum(true);
    doc.LinkWrzToAufRaum();
    for (CWaerme *w : {&a, &b, &c})
        EXPECT_EQ(w->GetAufRaumMF(), &r0);

    // query 81: a boiler room ventilates, a room of a ventilation network does not
    doc.SetEinRaum(false);
    // The argument is the room number, not the position in the array.
    EXPECT_EQ(doc.QueryDocInfo(81, 7, nullptr).AsInt(), 1);
    r1.m_RaumArt.SetValue(1);
    EXPECT_EQ(doc.QueryDocInfo(81, 7, nullptr).AsInt(), 0);
    EXPECT_EQ(doc.QueryDocInfo(81, 9, nullptr).AsInt(), 0); // no such room
    // r0, the first record of room 5, still has kind 0, the value that gave 1 for room 7. With
    // m_Zuluft set the answer is 0 all the same.
    doc.AufBauE().m_Zuluft.SetValue(1);
    EXPECT_EQ(doc.QueryDocInfo(81, 5, nullptr).AsInt(), 0);
}

TEST(COrvalinDocWaermeTest, GroupCopyResizeAndModeFlag) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    // With true as the last argument the array may only grow: 0 becomes 3, and the later request
    // for 2 leaves 3. With false it is also cut, from the end, so the object at position 0
    // survives with its address.
    COrvalinDoc::ResizeWrzArray(doc.Waerme(), 3, true);
    ASSERT_EQ(doc.Waerme().GetSize(), 3);
    CWaerme *keep0 = doc.Waerme().GetAt(0);
    COrvalinDoc::ResizeWrzArray(doc.Waerme(), 2, true);
    EXPECT_EQ(doc.Waerme().GetSize(), 3);
    COrvalinDoc::ResizeWrzArray(doc.Waerme(), 2, false);
    ASSERT_EQ(doc.Waerme().GetSize(), 2);
    EXPECT_EQ(doc.Waerme().GetAt(0), keep0);

    // Fetched only after the last resize, because cutting the array removes appliances.
    CWaerme &a = *doc.Waerme().GetAt(0);
    CWaerme &b = *doc.Waerme().GetAt(1);
    a.SetId(1, 1);
    b.SetId(2, 3);
    a.SetGruppe(4);
    b.SetGruppe(4);
    a.m_Hersteller.SetValue("Kessel AG");
    // The copy reaches b because both are in group 4. b takes over the data but keeps its own
    // identity 2.3, without which it could no longer be told from its source.
    doc.CopyWrzToGroup(&a);
    EXPECT_EQ(b.m_Hersteller.GetValue(), CString("Kessel AG"));
    EXPECT_EQ(b.GetId1(), 2);
    EXPECT_EQ(b.GetId2(), 3);
    // The document is given the pointer and reports the position, here 1 for the second appliance.
    doc.SetCurrentWrz(&b);
    EXPECT_EQ(doc.GetAktWrz(), 1);

    a.SetOwnerStatus(VRQ_OK);
    b.SetOwnerStatus(VRQ_UNGEPRUEFT);
    // A state other than 0, so that the reset by the mode change can be seen.
    a.m_Pw.SetState(2);
    doc.SetWrzModeFlag(true);
    EXPECT_EQ(a.m_PwuFlag, 1);
    EXPECT_EQ(a.m_Pw.GetState(), 0);
    EXPECT_EQ(a.GetOwnerStatus(), VRQ_FEHLER); // to be checked again
    // Only a checked appliance is set back; one that was never checked keeps its status.
    EXPECT_EQ(b.GetOwnerStatus(), VRQ_UNGEPRUEFT);
    doc.SetWrzModeFlag(false);
    EXPECT_EQ(b.m_PwuFlag, 0);
    a.SetOwnerStatus(VRQ_OK);
    // The cast brings both sides to the base pointer type that the lookup by identity returns.
    EXPECT_EQ(doc.FindModulBase(MK_WAERME, 1, 1), static_cast<CVRQBase *>(&a));
}

TEST(COrvalinDocWaermeTest, FuelQueries) {
    DocumentTestEnv env;
    // m_Brst counts positions in this list: 0 is number 1 in group 4, 1 is number 7 in group 2, 2
    // is number 9 in group 3 and 3 is number 11 in group 4. The expectations below depend on this
    // order.
    ScopedFuels fuels{Fuel(1, 4, 10814), Fuel(7, 2, 10059), Fuel(9, 3), Fuel(11, 4)};
    COrvalinDoc doc;
    // without heat generators: all of them burn a fuel of group 4, none of the others
    EXPECT_EQ(doc.QueryDocInfo(11, 0, nullptr).AsInt(), 1);
    EXPECT_EQ(doc.QueryDocInfo(0, 0, nullptr).AsInt(), 0);
    EXPECT_EQ(doc.QueryDocInfo(12, 0, nullptr).AsInt(), 0);
    EXPECT_EQ(doc.QueryDocInfo(79, 0, nullptr).AsInt(), 0);

    CWaerme &a = AddWaerme(doc, 1, 1, 3); // BRSTNR 11, group 4
    EXPECT_EQ(doc.QueryDocInfo(11, 0, nullptr).AsInt(), 1);
    EXPECT_EQ(doc.QueryDocInfo(0, 0, nullptr).AsInt(), 0);
    // One appliance outside group 4 is enough to turn query 11 to 0, while one checked appliance
    // of group 2 is enough for query 12.
    CWaerme &b = AddWaerme(doc, 1, 2, 1); // BRSTNR 7, group 2
    EXPECT_EQ(doc.QueryDocInfo(11, 0, nullptr).AsInt(), 0);
    EXPECT_EQ(doc.QueryDocInfo(12, 0, nullptr).AsInt(), 1);
    b.SetOwnerStatus(VRQ_UNGEPRUEFT); // an unchecked appliance does not count for 12
    EXPECT_EQ(doc.QueryDocInfo(12, 0, nullptr).AsInt(), 0);
    a.m_Brst.SetValue(0); // BRSTNR 1
    // Query 0 looks for the fuel itself and not its group: number 11 is also in group 4 and gave 0
    // above.
    EXPECT_EQ(doc.QueryDocInfo(0, 0, nullptr).AsInt(), 1);

    // query 4 by position pair; an unchecked or missing appliance gives 3
    struct Case {
        int brst, expected;
    };
    // The answer goes by fuel group: group 4 gives 0, group 2 gives 2 and group 3 gives 1.
    // Positions 0 and 3 therefore agree although their fuel numbers differ.
    for (const Case &c : {Case{0, 0}, Case{1, 2}, Case{2, 1}, Case{3, 0}}) {
        a.m_Brst.SetValue(c.brst);
        EXPECT_EQ(doc.QueryDocInfo(4, CDocInfoArg(1, 1), nullptr).AsInt(), c.expected) << c.brst;
    }
    // b exists, but it has been unchecked since the query 12 step; 5.5 does not exist at all.
    EXPECT_EQ(doc.QueryDocInfo(4, CDocInfoArg(1, 2), nullptr).AsInt(), 3);
    EXPECT_EQ(doc.QueryDocInfo(4, CDocInfoArg(5, 5), nullptr).AsInt(), 3);

    // the fuel's name up to its first blank, a name without one whole
    a.m_Brst.SetValue(0);
    EXPECT_EQ(WaermeInfoText(doc.QueryDocInfo(25, CDocInfoArg(1, 1), nullptr)), CString("im"));
    a.m_Brst.SetValue(1);
    EXPECT_EQ(WaermeInfoText(doc.QueryDocInfo(25, CDocInfoArg(1, 1), nullptr)), CString("Unbenann.OV3"));
}

TEST(COrvalinDocWaermeTest, ApplianceTexts) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    CWaerme &w = AddWaerme(doc, 2, 1);
    // the entered full-load values; the setting-value set as a new appliance has it
    w.m_Tw.SetValue(180.0);
    w.m_Qn.SetValue(18.0);
    w.m_Pw.SetValue(6.0);
    // Differs from the entered 180.0, so the sketch text shows which of the two sets was read.
    w.m_Tw_EW.SetValue(90.0);
    w.m_Qn_EW.SetValue(0.0);
    w.m_Pw_EW.SetValue(0.0);
    w.m_Dhw.SetValue(0.13);
    w.m_Hersteller.SetValue("Kessel AG");
    w.m_Typ.SetValue("K 24");
    const CDocInfoArg pair(2, 1);
    // without the setting-value switch the sketch shows what was entered, calculated or not
    EXPECT_EQ(WaermeInfoText(doc.QueryDocInfo(5, pair, nullptr)), CString("Qn=18.0 kW"));
    EXPECT_EQ(WaermeInfoText(doc.QueryDocInfo(6, pair, nullptr)), CString("Tw=180.0 °C"));
    EXPECT_EQ(WaermeInfoText(doc.QueryDocInfo(7, pair, nullptr)), CString("Pw=6.0 Pa"));
    // with it the setting-value set
    w.m_Einstellwert.SetValue(1);
    // Zero counts as no setting value for the temperature, so the text falls back to the entered
    // 180.0 until 165.0 is set.
    w.m_Tw_EW.SetValue(0.0);
    w.m_Qn_EW.SetValue(24.04);
    // -3.25 is exact in binary and so a true tie at one decimal; the expected text takes the even
    // digit, -3.2.
    w.m_Pw_EW.SetValue(-3.25);
    EXPECT_EQ(WaermeInfoText(doc.QueryDocInfo(6, pair, nullptr)), CString("Tw=180.0 °C"));
    w.m_Tw_EW.SetValue(165.0);
    EXPECT_EQ(WaermeInfoText(doc.QueryDocInfo(6, pair, nullptr)), CString("Tw=165.0 °C"));
    EXPECT_EQ(WaermeInfoText(doc.QueryDocInfo(5, pair, nullptr)), CString("Qn=24.0 kW"));
    EXPECT_EQ(WaermeInfoText(doc.QueryDocInfo(7, pair, nullptr)), CString("Pw=-3.2 Pa"));
    w.m_Einstellwert.SetValue(0);
    EXPECT_EQ(WaermeInfoText(doc.QueryDocInfo(20, pair, nullptr)), CString("Dhw=0.130 m"));
    EXPECT_EQ(WaermeInfoText(doc.QueryDocInfo(26, pair, nullptr)), CString("Kessel AG"));
    EXPECT_EQ(WaermeInfoText(doc.QueryDocInfo(27, pair, nullptr)), CString("K 24"));
    // The only appliance is 2.1, so the pair 1.1 finds none. Each of these codes must then give an
    // empty text, not a result without text.
    for (int code : {5, 6, 7, 20, 25, 26, 27, 28})
        EXPECT_EQ(WaermeInfoText(doc.QueryDocInfo(code, CDocInfoArg(1, 1), nullptr)), CString()) << code;

    // the first appliance's switches and values
    w.m_Einstellwert.SetValue(1);
    w.m_PuMaxFlag.SetValue(1);
    w.m_PwuFlag = 1;
    w.m_M.SetValue(0.021);
    w.m_ExtraWert = 2.5;
    EXPECT_EQ(doc.QueryDocInfo(83, 0, nullptr).AsInt(), 1);
    EXPECT_EQ(doc.QueryDocInfo(90, 0, nullptr).AsInt(), 1);
    EXPECT_EQ(doc.QueryDocInfo(19, 0, nullptr).AsInt(), 1);
    EXPECT_DOUBLE_EQ(*doc.QueryDocInfo(42, 0, nullptr).AsDoublePtr(), 0.021);
    // Here the argument selects: 2 yields the extra value, and 1 yields 0.0 through a valid
    // pointer.
    EXPECT_DOUBLE_EQ(*doc.QueryDocInfo(88, 2, nullptr).AsDoublePtr(), 2.5);
    EXPECT_DOUBLE_EQ(*doc.QueryDocInfo(88, 1, nullptr).AsDoublePtr(), 0.0);
    EXPECT_EQ(doc.QueryDocInfo(79, 0, nullptr).AsInt(), 1);
}

TEST(COrvalinDocWaermeTest, InstallationRoomAndExponent) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    EXPECT_EQ(doc.QueryDocInfo(69, 0, nullptr).AsObject(), &doc.AufRaum());
    EXPECT_DOUBLE_EQ(*doc.QueryDocInfo(10, 0, nullptr).AsDoublePtr(), 1.5);
    // With multiple occupancy there is no single installation room to hand out, so query 69 gives
    // null, and the exponent comes from the room record instead of the default 1.5.
    doc.SetMehrfach(true);
    EXPECT_EQ(doc.QueryDocInfo(69, 0, nullptr).AsObject(), nullptr);
    AddRaum(doc, 1, 0).m_Exponent.SetValue(1.8);
    EXPECT_DOUBLE_EQ(*doc.QueryDocInfo(10, 0, nullptr).AsDoublePtr(), 1.8);
    // single occupancy: the installation room decides
    doc.AufRaumMF().DeleteAllObjects();
    // The multiple-occupancy switch is still on here. What has changed is the emptied room array,
    // and the answer now follows m_ZuluftArt of the installation room: 1 gives 0, and 0 gives 1.
    doc.AufRaum().m_ZuluftArt.SetValue(1);
    EXPECT_EQ(doc.QueryDocInfo(81, 1, nullptr).AsInt(), 0);
    doc.AufRaum().m_ZuluftArt.SetValue(0);
    EXPECT_EQ(doc.QueryDocInfo(81, 1, nullptr).AsInt(), 1);
}

TEST(COrvalinDocWaermeTest, DamperKindOfTheConnectingPieceAtAnAppliance) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    CWaerme &w = AddWaerme(doc, 1, 1);
    COrvalinDoc::ResizeVerbArray(doc.Verb(), 2, false);
    // The second piece is used and the first stays unattached, so the query has to find the piece
    // by its branch and not by its position.
    CVerb &v = *doc.Verb().GetAt(1);
    v.SetBranch(&w);
    v.m_Zeta.m_KlappeVorhanden.SetValue(3);
    EXPECT_EQ(doc.QueryDocInfo(24, CDocInfoArg(1, 1), nullptr).AsInt(), 3);
    EXPECT_EQ(doc.QueryDocInfo(24, CDocInfoArg(1, 2), nullptr).AsInt(), 0);
}

// The appliance with the smallest full-load overpressure gives the DVGW check its pressure.
TEST(COrvalinDocWaermeTest, DvgwPressureDataAndCaseSums) {
    // The limit returned below comes from this entry.
    DocumentTestEnv env("[Global]\r\nDVGWPmax=42.5\r\n");
    COrvalinDoc doc;
    int flag = 0, id1 = 0, id2 = 0;
    double p = 0.0, limit = 0.0;
    EXPECT_FALSE(doc.GetDvgwPressureData(0, &flag, &p, &limit, &id1, &id2)); // no appliance
    CWaerme &a = AddWaerme(doc, 1, 1);
    CWaerme &b = AddWaerme(doc, 2, 1);
    CWaerme &c = AddWaerme(doc, 2, 2);
    a.m_Pwo.SetValue(30.0);
    b.m_Pwo.SetValue(10.0);
    c.m_Pwo.SetValue(10.0);                                                  // equal: the first one counts
    EXPECT_FALSE(doc.GetDvgwPressureData(0, &flag, &p, &limit, &id1, &id2)); // no record of the case
    for (CWaerme *w : {&a, &b, &c}) {
        auto r = std::make_unique<CRechnen>();
        r->m_PH.SetValue(12.0);
        // Only b gets 20.0, so its pressure is 8.0 while a and c would give 3.0. The result thus
        // shows which appliance was picked, even though b and c tie at 10.0.
        r->m_PR.SetValue(w == &b ? 20.0 : 15.0);
        r->m_Massenstrom = w == &c ? 0.03 : 0.01;
        // The case list takes over the record; the index is the case, here 0.
        w->GetFaelle(0).Add(std::move(r));
    }
    ASSERT_TRUE(doc.GetDvgwPressureData(0, &flag, &p, &limit, &id1, &id2));
    EXPECT_EQ(flag, 1);
    EXPECT_DOUBLE_EQ(p, 8.0); // -(12 - 20)
    EXPECT_DOUBLE_EQ(limit, 42.5);
    EXPECT_EQ(id1, 2);
    EXPECT_EQ(id2, 1);

    // query 80: the mass flows of the case summed over the appliances that have it
    EXPECT_NEAR(*doc.QueryDocInfo(80, CDocInfoArg(0, 0), nullptr).AsDoublePtr(), 0.05, 1e-12);
    EXPECT_DOUBLE_EQ(*doc.QueryDocInfo(80, CDocInfoArg(0, 1), nullptr).AsDoublePtr(), 0.0);
}

TEST(COrvalinDocWaermeTest, OverpressureAppliances) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    CRecordingView view;
    doc.AddView(&view);
    CWaerme &a = AddWaerme(doc, 1, 1);
    a.m_Pw.SetValue(5.0);
    EXPECT_EQ(doc.QueryDocInfo(72, 0, nullptr).AsInt(), 0);
    // Negative m_Pw is what makes this an overpressure appliance; 5.0 gave 0 above.
    a.m_Pw.SetValue(-20.0);
    EXPECT_EQ(doc.QueryDocInfo(72, 0, nullptr).AsInt(), 1);

    // a calculated multiple-occupancy project of overpressure appliances shows its ratios
    doc.SetMehrfach(true);
    doc.SetCalculated();
    doc.PostPressureRatioDisplay();
    // Compares the whole recorded list, so a command sent by an earlier step or sent twice would
    // fail too.
    EXPECT_EQ(view.commands, (std::vector<int>{ID_DRUCKVERHAELTNISSE}));
    // view is declared after doc and is destroyed first, so it must be taken out before the
    // document is left with a dangling pointer.
    doc.RemoveView(&view);
}

} // namespace
