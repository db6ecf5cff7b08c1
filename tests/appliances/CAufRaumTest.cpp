#include <gtest/gtest.h>

#include <cmath>

#include "AirSideTestSupport.h"
#include "appliances/AufRaumPages.h"
#include "appliances/CAufRaum.h"
#include "components/SchornPages.h"
#include "model/CAbgasZustand.h"
#include "settings/DocInfo.h"

using namespace orvtest;

namespace {

class CAufRaumTest : public AirSideTest {
protected:
    CAufRaumTest() : AirSideTest("[AufRaum]\r\nLdef=2.5\r\nrdef=0.002\r\n") {}
    // A round duct of 0.2 m, 5 m long: 1.12 Pa at 0.05 kg/s (see the duct's tests).
    static void SetDuct(CAufRaum &raum) {
        CVerbLuft &d = raum.m_VerbLuft;
        d.m_Durchmesser.SetValue(0.2);
        d.m_Flaeche.SetValue(0.0314);
        d.m_Laenge.SetValue(5.0);
        d.m_Rauigkeit.SetValue(0.001);
    }
    static std::vector<std::string> Labels(const CAusgabeListe &lines) {
        std::vector<std::string> out;
        for (const auto &z : lines)
            out.push_back(z->m_Bezeichnung.c_str());
        return out;
    }
};

TEST(AddNumberedOutputLine, PositionTextAndKind) {
    CAusgabeListe lines;
    AddNumberedOutputLine(lines, 7, 2, 10, AZ_INFO).m_Bezeichnung = "a";
    AddNumberedOutputLine(lines, 123, 0, 0, AZ_WERT);
    AddNumberedOutputLine(lines, 3, 0, 0, AZ_LEER);
    ASSERT_EQ(lines.GetSize(), 3);
    EXPECT_EQ(lines.GetAt(0)->m_LineNummer, CString("07.2.10"));
    EXPECT_EQ(lines.GetAt(0)->m_nArt, AZ_INFO);
    EXPECT_EQ(lines.GetAt(0)->m_Bezeichnung, CString("a"));
    EXPECT_EQ(lines.GetAt(1)->m_LineNummer, CString("123.0.0"));
    EXPECT_EQ(lines.GetAt(2)->m_LineNummer, CString("03.0.0"));
    EXPECT_EQ(lines.GetAt(2)->m_nArt, AZ_LEER);
}

TEST_F(CAufRaumTest, SupplyDraughtByMode) {
    CAufRaum raum;
    SetDuct(raum);
    raum.m_Pl.SetValue(6.5);
    CAbgasZustand s;
    s.m_dMassenstromL = 0.05;
    for (int mode : {0, 1, 2}) {
        raum.m_ZuluftArt.SetValue(mode);
        EXPECT_DOUBLE_EQ(raum.GetFoerderdruckZuluft(s, &aufbau), 6.5);
    }
    EXPECT_EQ(raum.m_VerbLuft.GetWerteCount(), 0);
    raum.m_ZuluftArt.SetValue(ZULUFT_VERBLUFT);
    EXPECT_DOUBLE_EQ(raum.GetFoerderdruckZuluft(s, &aufbau), 1.12);
    EXPECT_DOUBLE_EQ(raum.GetFoerderdruckZuluft(s, &aufbau), 1.12);
    // the calculated value stays with the room, one record
    EXPECT_DOUBLE_EQ(raum.m_Pl.GetValue(), 1.12);
    EXPECT_EQ(raum.m_VerbLuft.GetWerteCount(), 1);
    EXPECT_EQ(raum.m_VerbLuft.GetOwner(), &aufbau);
    raum.m_ZuluftArt.SetValue(ZULUFT_MANUELL);
    EXPECT_DOUBLE_EQ(raum.GetFoerderdruckZuluft(s, &aufbau), 1.12);
}

TEST_F(CAufRaumTest, RoundTripAndTheOldPlanningFormat) {
    CAufRaum src;
    SetDuct(src);
    src.m_Pl.SetValue(3.5);
    src.m_ZuluftArt.SetValue(3);
    src.SetOwnerStatus(VRQ_OK);
    src.m_VerbLuft.m_QForm.SetValue(1);
    const std::vector<uint8_t> bytes = StoreObject(src);
    CAufRaum d;
    EXPECT_EQ(LoadObject(d, bytes), 0u);
    EXPECT_TRUE(d == src);
    EXPECT_DOUBLE_EQ(d.m_VerbLuft.m_Laenge.GetValue(), 5.0);
    EXPECT_EQ(d.m_VerbLuft.m_QForm.GetValue(), 1);
    EXPECT_EQ(StoreObject(d), bytes);

    // a planning file (".SPD" in any case) carries no duct
    for (const char *name : {"/tmp/anlage.spd", "/tmp/ANLAGE.Spd"}) {
        CMemFile file;
        file.SetFilePath(name);
        {
            CArchive ar(&file, CArchive::store);
            src.Serialize(ar);
            ar.Flush();
        }
        std::vector<uint8_t> spd = file.Detach();
        EXPECT_EQ(spd.size() + 0, bytes.size() - StoreObject(src.m_VerbLuft).size());
        CMemFile in(std::move(spd));
        in.SetFilePath(name);
        CArchive ar(&in, CArchive::load);
        CAufRaum r;
        r.Serialize(ar);
        EXPECT_EQ(ar.GetRemaining(), 0u);
        EXPECT_DOUBLE_EQ(r.m_Pl.GetValue(), 3.5);
        EXPECT_EQ(r.GetOwnerStatus(), VRQ_OK);
        EXPECT_DOUBLE_EQ(r.m_VerbLuft.m_Laenge.GetValue(), 0.0); // as constructed
        EXPECT_EQ(r.m_VerbLuft.m_nBildNr, 62);
    }
}

TEST_F(CAufRaumTest, DefaultDuctOfTheMeasure) {
    doc.doubles[42] = 0.05;
    CAufRaum raum;
    raum.SetDefaultVerbLuft();
    EXPECT_EQ(raum.m_ZuluftArt.GetValue(), ZULUFT_VERBLUFT);
    const CVerbLuft &d = raum.m_VerbLuft;
    // m = 0.045 kg/s: sqrt(0.24 · 0.045^0.7 · 4 / π) = 0.1867 → 0.19 m
    EXPECT_DOUBLE_EQ(d.m_Durchmesser.GetValue(), 0.19);
    EXPECT_EQ(d.m_QForm.GetValue(), 0);
    EXPECT_NEAR(d.m_Flaeche.GetValue(), 0.0283529, 1e-6);
    EXPECT_DOUBLE_EQ(d.m_Laenge.GetValue(), 2.5);
    EXPECT_DOUBLE_EQ(d.m_Rauigkeit.GetValue(), 0.002);
    EXPECT_DOUBLE_EQ(d.m_TL.GetValue(), 15.0);
}

TEST_F(CAufRaumTest, ImportOfTheCombustionAirSection) {
    struct Case {
        const char *text;
        int mode;
        double pl;
    };
    // "Länge" and the forms in Windows-1252, as the exchange files are written
    const Case cases[] = {
        {"[Verbrennunsgluftzufuhr-1]\r\nElement=\xd6"
         "ffnung ins Freie\r\n",
         0, 3.0},
        {"[Verbrennunsgluftzufuhr-1]\r\nElement=Irgendwas\r\n", 1, 4.0},
        {"[Anderes]\r\nElement=\xd6"
         "ffnung ins Freie\r\n",
         1, 4.0},
    };
    TempDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        WriteText(dir.file("a.txt"), c.text);
        CAufRaum raum;
        raum.m_Pl.SetValue(9.0);
        raum.ImportFromText(dir.file("a.txt").c_str());
        EXPECT_EQ(raum.m_ZuluftArt.GetValue(), c.mode);
        EXPECT_DOUBLE_EQ(raum.m_Pl.GetValue(), c.pl);
        EXPECT_EQ(raum.GetOwnerStatus(), VRQ_OK);
    }

    WriteText(dir.file("b.txt"), "[Verbrennunsgluftzufuhr-1]\r\nElement=Verbrennungsluftzuleitung\r\n"
                                 "L\xe4nge=3.5\r\nQuerschnitt=400\r\nQuerschnittsform=Quadratisch\r\n"
                                 "AnzahlRichtungs\xe4nderungen=2\r\n");
    CAufRaum raum;
    raum.ImportFromText(dir.file("b.txt").c_str());
    const CVerbLuft &d = raum.m_VerbLuft;
    EXPECT_EQ(raum.m_ZuluftArt.GetValue(), ZULUFT_VERBLUFT);
    EXPECT_DOUBLE_EQ(d.m_Laenge.GetValue(), 3.5);
    EXPECT_EQ(d.m_QForm.GetValue(), 1);
    // 400 cm² = 0.04 m²: a square of 0.2 m, checked and computed
    EXPECT_NEAR(d.m_Weite1.GetValue(), 0.2, 1e-12);
    EXPECT_EQ(d.GetOwnerStatus(), VRQ_OK);
    EXPECT_NEAR(d.m_Flaeche.GetValue(), 0.04, 1e-12);
    EXPECT_NEAR(d.m_Durchmesser.GetValue(), 0.2, 1e-12);

    // an unknown form leaves the dimensions: the check reports them
    WriteText(dir.file("c.txt"), "[Verbrennunsgluftzufuhr-1]\r\nElement=Verbrennungsluftzuleitung\r\n"
                                 "L\xe4nge=3.5\r\nQuerschnitt=400\r\nQuerschnittsform=Dreieck\r\n");
    CAufRaum bad;
    bad.ImportFromText(dir.file("c.txt").c_str());
    EXPECT_EQ(bad.m_VerbLuft.GetOwnerStatus(), VRQ_FEHLER);
    EXPECT_EQ(bad.GetOwnerStatus(), VRQ_FEHLER);
    EXPECT_DOUBLE_EQ(bad.m_VerbLuft.m_Durchmesser.GetValue(), 0.0);
}

TEST_F(CAufRaumTest, ListingByModeAndMakeUp) {
    CAufRaum raum;
    raum.m_Pl.SetValue(4.0);
    raum.m_ZuluftArt.SetValue(ZULUFT_MANUELL);
    CAusgabeListe lines;
    int group = 4;
    raum.AddOutputLines(group, 0, lines);
    EXPECT_EQ(group, 5);
    EXPECT_EQ(Labels(lines),
              (std::vector<std::string>{"Aufstellraum", "AUFSTELLRAUM", "notwendiger Förderdruck Zuluft"}));
    EXPECT_EQ(lines.GetAt(1)->m_Wert1, CString("-"));
    EXPECT_EQ(CString(lines.GetAt(2)->m_Wert1).TrimRight(), CString("4"));
    EXPECT_EQ(lines.GetAt(2)->m_LineNummer, CString("05.0.0"));

    // positive pressure without a duct lists nothing
    aufbau.m_Druck.SetValue(1);
    CAusgabeListe none;
    raum.AddOutputLines(group, 0, none);
    EXPECT_EQ(none.GetSize(), 0);
    EXPECT_EQ(group, 5);

    // with a duct: the full-load and part-load values of the results, then the duct
    raum.m_ZuluftArt.SetValue(ZULUFT_VERBLUFT);
    doc.doubles[17] = 2.5;
    doc.doubles[61] = 1.25;
    CAusgabeListe duct;
    raum.AddOutputLines(group, 0, duct);
    ASSERT_GT(duct.GetSize(), 4);
    EXPECT_EQ(duct.GetAt(1)->m_Wert1, CString("Belüftung über Verbrennungsluftleitung"));
    EXPECT_EQ(CString(duct.GetAt(2)->m_Wert1).TrimRight(), CString("2.5"));
    EXPECT_EQ(CString(duct.GetAt(2)->m_Wert2).TrimRight(), CString("1.25"));
    EXPECT_EQ(duct.GetAt(2)->m_Einheit, CString("Pa"));
    EXPECT_EQ(duct.GetAt(3)->m_Bezeichnung, CString("Verbrennungsluftleitung"));

    // room-independent combustion air: no duct lines, the text of the annular gap
    doc.ints[15] = 1;
    doc.m_bMulti = true;
    CAusgabeListe indep;
    raum.AddOutputLines(group, 0, indep);
    EXPECT_EQ(Labels(indep), (std::vector<std::string>{
                                 "Aufstellraum", "Verbrennungsluft über Ringspalt/Verbrennungsluftleitung",
                                 "notwendiger Förderdruck Zuluft", "Exponent"}));
    EXPECT_EQ(indep.GetAt(3)->m_Wert1, CString("1.5"));

    // a secondary-air device of a room-sealed appliance still draws from the room: the room's
    // own draught follows under its name, apart from what the appliance's supply needs
    doc.m_bMulti = false;
    aufbau.m_Druck.SetValue(0);
    aufbau.m_Nebenluft.SetValue(1);
    raum.m_ZuluftArt.SetValue(0);
    raum.m_Pl.SetValue(4.0);
    CAusgabeListe device;
    raum.AddOutputLines(group, 0, device);
    EXPECT_EQ(Labels(device), (std::vector<std::string>{
                                  "Aufstellraum", "Verbrennungsluft über Ringspalt/Verbrennungsluftleitung",
                                  "notwendiger Förderdruck Zuluft", "AUFSTELLRAUM", "Förderdruck Zuluft"}));
    EXPECT_EQ(device.GetAt(3)->m_Wert1, CString("Heizraum"));
    EXPECT_EQ(CString(device.GetAt(4)->m_Wert1).TrimRight(), CString("4"));
    EXPECT_EQ(device.GetAt(4)->m_Einheit, CString("Pa"));
    // room-air dependent, the room is the appliance's supply: named once
    doc.ints[15] = 0;
    CAusgabeListe dependent;
    raum.AddOutputLines(group, 0, dependent);
    EXPECT_EQ(Labels(dependent),
              (std::vector<std::string>{"Aufstellraum", "AUFSTELLRAUM", "notwendiger Förderdruck Zuluft"}));
}

TEST_F(CAufRaumTest, PagesAndTakeOver) {
    CAufRaum raum;
    CPageList pages;
    raum.CreatePages(&pages, nullptr);
    ASSERT_EQ(pages.GetSize(), 2);
    auto *page = dynamic_cast<CDlgAufRaum *>(pages.GetAt(0));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetTemplateId(), 168u);
    EXPECT_EQ(page->m_pAufBauE, &aufbau);
    auto *ductPage = dynamic_cast<CDlgVLuftLeitung *>(pages.GetAt(1));
    ASSERT_NE(ductPage, nullptr);
    EXPECT_EQ(ductPage->GetTemplateId(), 507u);
    EXPECT_EQ(ductPage->m_nMaske, 193);
    EXPECT_EQ(ductPage->m_pOwner, &page->GetAufRaum().m_VerbLuft);

    // the user chooses a duct of 0.15 m on the pages
    CAufRaum &copy = page->GetAufRaum();
    copy.m_ZuluftArt.SetValue(ZULUFT_VERBLUFT);
    copy.m_Pl.SetValue(5.0);
    copy.m_VerbLuft.m_Durchmesser.SetValue(0.15);
    copy.m_VerbLuft.m_Laenge.SetValue(4.0);
    CTreeCtrl tree;
    HTREEITEM item = tree.InsertItem("Aufstellraum");
    raum.InsertTreeItems(&tree, item);
    raum.ApplyDialog(&pages, &tree, item);
    EXPECT_EQ(doc.modified, 1);
    EXPECT_EQ(raum.GetOwnerStatus(), VRQ_OK);
    EXPECT_NEAR(raum.m_VerbLuft.m_Flaeche.GetValue(), 0.0176715, 1e-6);
    EXPECT_EQ(item->image, VRQ_OK);
    ASSERT_NE(tree.GetChildItem(item), nullptr);
    EXPECT_EQ(tree.GetChildItem(item)->text, CString("Verbrennungsluftleitung"));
    EXPECT_EQ(tree.GetItemData(tree.GetChildItem(item)), 1);

    // an unchanged take-over does not mark the document
    CPageList again;
    raum.CreatePages(&again, nullptr);
    raum.ApplyDialog(&again, &tree, item);
    EXPECT_EQ(doc.modified, 1);
}

} // namespace
