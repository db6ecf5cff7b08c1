// The construction page of a chimney section and of a connecting piece in the master dialog,
// on the shipped tables with a few systems and makers of the test's own.

#include <gtest/gtest.h>

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "PageTestSupport.h"
#include "components/CSchorn.h"
#include "components/CVerb.h"
#include "model/CAufBauE.h"
#include "pages/CDlgBauart.h"
#include "pages/CDlgInfoDSchalen.h"
#include "settings/COrvalinApp.h"
#include "uilib/CMyComboBox.h"
#include "uilib/CParsedEdit.h"
#include "uilib/CVRQSmallDialogs.h"
#include "values/CBauartTable.h"
#include "values/CHerstellTable.h"

using namespace orvtest;

namespace {

// A system of BAUART; flags the logical columns set true.
void AddSystem(const char *name, int maker, long sysnr, std::initializer_list<const char *> flags,
               std::initializer_list<int> layers = {1}, double wa = 0.002) {
    CBauartTable &b = *theDatenbank.BAUART;
    b.Data().appendBlank();
    AssignFieldString(b.BEZEICHNUN, name);
    b.HERSTELLER.assignLong(maker);
    b.SYSNR.assignLong(sysnr);
    b.WA.assignDouble(wa);
    b.WDW.assignDouble(0.12);
    b.RAUHIGKEIT.assignDouble(0.002);
    b.RAUSEN.assignDouble(0.003);
    b.RSCHACHT.assignDouble(0.004);
    for (const char *column : {"VERB", "FU", "SCHACHT", "EROHR", "PUE", "LAS_HL", "LAS_NHL", "AUFSATZ",
                               "SCHORN", "WDWCALC", "SHFT_NH", "SHFT_GLH", "SHFT_GEH"}) {
        Field4 f(b.Data(), column);
        AssignFieldString(f, "F");
    }
    for (const char *column : flags) {
        Field4 f(b.Data(), column);
        AssignFieldString(f, "T");
    }
    CNumericCol *s[5] = {&b.S1, &b.S2, &b.S3, &b.S4, &b.S5};
    CNumericCol *w[5] = {&b.W1, &b.W2, &b.W3, &b.W4, &b.W5};
    int k = 0;
    for (int m : layers) {
        s[k]->assignLong(m);
        w[k]->assignDouble(0.01 * (k + 1));
        ++k;
    }
    for (; k < 5; ++k)
        s[k]->assignLong(-1);
    b.Data().flush();
}

void AddMaker(const char *name, int hnr) {
    CHerstellTable &h = *theDatenbank.HERSTELL;
    h.Data().appendBlank();
    AssignFieldString(h.HERSTELLER, name);
    h.HNR.assignLong(hnr);
    h.VONWAS.assignLong(2);
    h.Data().flush();
}

// The fixture's tables: a maker "-" (number 0) with a system, two makers whose names begin
// alike, a shaft system and an air-flue system that brings the whole wall.
void AddFixtureTables() {
    AddMaker("- ohne Hersteller -", 0);
    AddMaker("Beispielwerk", 7);
    AddMaker("Beispiel", 8);
    AddSystem("Freies System ohne Hersteller", 0, 900, {"VERB", "SCHORN", "EROHR", "FU", "PUE", "WDWCALC"});
    AddSystem("Werkssystem Eins", 7, 901, {"VERB", "SCHORN", "EROHR", "WDWCALC"});
    AssignFieldString(theDatenbank.BAUART->KLNORM, "EN 1856-1");
    AssignFieldString(theDatenbank.BAUART->KLASSI, "T200-N1-W1-O00");
    theDatenbank.BAUART->Data().flush();
    AddSystem("Werkssystem Zwei", 8, 902, {"VERB", "SCHORN", "EROHR", "WDWCALC"});
    AddSystem("Schacht Leichtbeton", 1, 903, {"SCHACHT"}, {9}, 0.05);
    AddSystem("Luft-Abgas-System", 1, 904, {"SCHORN", "EROHR", "LAS_HL", "WDWCALC"}, {1, 13, 9});
    theDatenbank.BAUART->Data().reindex();
    theDatenbank.HERSTELL->Data().reindex();
}

// Opens the pages of a section (a child item of the tree); the construction page, or null.
orvui::CDlgBauart *OpenSection(PageTest &t, const void *section) {
    QTreeWidget *tree = t.host->master->Tree();
    QTreeWidgetItemIterator it(tree);
    for (; *it; ++it)
        if (COrvMasterDLG::ItemObject(*it) == section) {
            tree->setCurrentItem(*it);
            Pump();
            return dynamic_cast<orvui::CDlgBauart *>(t.host->Shown());
        }
    ADD_FAILURE() << "the section has no item in the tree";
    return nullptr;
}

QStringList Entries(const QComboBox *list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

const QString kSystems = QString::fromUtf8("@Systeme");
const QString kMaterials = QString::fromUtf8("@Schichtmaterialien");

// A project whose first chimney section has construction kind `kind`; the make-up's
// pressure and moisture as given.
struct Project {
    explicit Project(int kind, const std::string &ini = "[Global]\r\n", bool verb = false)
        : t(ini, [kind](COrvalinDoc &doc) {
              AddFixtureTables();
              if (auto *s = FirstModule<CSchorn>(doc))
                  s->m_Bauart = kind;
              if (auto *v = FirstModule<CVerb>(doc))
                  v->m_Bauart = kind;
          }) {
        schorn = FirstModule<CSchorn>(t.doc);
        verbindung = FirstModule<CVerb>(t.doc);
        page = OpenSection(t, verb ? static_cast<const void *>(verbindung) : schorn);
    }
    PageTest t;
    CSchorn *schorn = nullptr;
    CVerb *verbindung = nullptr;
    orvui::CDlgBauart *page = nullptr;
};

} // namespace

TEST(CDlgBauart, MakersAndSystemsListedForTheSection) {
    Project p(0);
    ASSERT_NE(p.page, nullptr);
    orvui::CDlgBauart *page = p.page;
    // a chimney section: no maker for the systems without one; of two makers whose names
    // begin alike the second is not added
    const QStringList makers = Entries(Item<QComboBox>(page, 1215));
    EXPECT_FALSE(makers.contains(QString::fromUtf8("- ohne Hersteller -")));
    EXPECT_TRUE(makers.contains(QString::fromUtf8("Herstellerneutrale Bauarten")));
    EXPECT_TRUE(makers.contains(QString::fromUtf8("Beispielwerk")));
    EXPECT_FALSE(makers.contains(QString::fromUtf8("Beispiel")));
    // kind 0: no shaft maker; the inner pipe's systems of the neutral maker that suit it
    EXPECT_FALSE(Visible(page, 1651));
    Choose(page, 1215, QString::fromUtf8("Herstellerneutrale Bauarten"));
    const QStringList systems = Entries(Item<QComboBox>(page, 1083));
    EXPECT_TRUE(systems.contains(QString::fromUtf8("Stahl einwandig (Edelstahl 1 mm)")));
    EXPECT_TRUE(systems.contains(QString::fromUtf8("Mauerwerk (Vollziegel 11,5 cm)")));
    EXPECT_FALSE(systems.contains(QString::fromUtf8("Verbindungsstück einwandig (Edelstahl 1 mm)")));
    EXPECT_FALSE(systems.contains(kSystems));
    SavePicture(*p.t.host->master, "CDlgBauart_489");
}

TEST(CDlgBauart, TheConnectingPieceListsMakerZeroWithHeadingsAndMaterials) {
    Project p(0, "[Global]\r\n", true);
    ASSERT_NE(p.page, nullptr);
    orvui::CDlgBauart *page = p.page;
    EXPECT_TRUE(Entries(Item<QComboBox>(page, 1215)).contains(QString::fromUtf8("- ohne Hersteller -")));
    Choose(page, 1215, QString::fromUtf8("- ohne Hersteller -"));
    auto *inner = Item<CMyComboBox>(page, 1083);
    const QStringList entries = Entries(inner);
    ASSERT_GE(entries.size(), 4);
    EXPECT_EQ(entries[0], kSystems);
    EXPECT_EQ(entries[1], QString::fromUtf8("Freies System ohne Hersteller"));
    const int materials = static_cast<int>(entries.indexOf(kMaterials));
    ASSERT_EQ(materials, 2);
    // the inner-pipe materials only: steel yes, mineral wool no
    EXPECT_TRUE(entries.contains(QString::fromUtf8("Edelstahl, austenitisch (1.4404)")));
    EXPECT_FALSE(entries.contains(QString::fromUtf8("Mineralwolle (Steinwolle)")));
    // a heading chosen: the entry below it is taken
    Choose(page, 1083, kMaterials);
    EXPECT_EQ(inner->currentIndex(), materials + 1);
    EXPECT_EQ(p.verbindung->m_HerstellerSys, 0);
}

TEST(CDlgBauart, LayersSumToTheWallThicknessByKind) {
    for (int kind : {0, 2}) {
        SCOPED_TRACE(kind);
        Project p(kind);
        ASSERT_NE(p.page, nullptr);
        orvui::CDlgBauart *page = p.page;
        // layer 2 an insulation, its thickness typed; kind 0 also layer 4 (the air gap)
        Choose(page, 1084, QString::fromUtf8("Mineralwolle (Steinwolle)"));
        TypeInto(page, 1089, "0.03");
        if (kind == 0) {
            Choose(page, 1086, QString::fromUtf8("Luftschicht"));
            TypeInto(page, 1091, "0.02");
        }
        const SCHICHT *L = p.page->Section().m_Wand.m_Schicht;
        double expected = L[0].m_Dicke.GetValue() + 0.03;
        if (kind == 0)
            expected += 0.02 + L[4].m_Dicke.GetValue();
        EXPECT_NEAR(p.page->Section().m_Wangendicke.GetValue(), expected, 1e-9);
        EXPECT_NEAR(TextOf(page, 1196).toDouble(), expected, 1e-9);
        // "-" resets the layer and disables its fields
        Choose(page, 1084, QStringLiteral("-"));
        EXPECT_EQ(L[1].m_Dicke.GetValue(), 0.0);
        EXPECT_TRUE(L[1].m_Name.GetValue().IsEmpty());
        EXPECT_FALSE(GetDlgItem(page, 1089)->isEnabled());
        EXPECT_FALSE(GetDlgItem(page, 1094)->isEnabled());
        EXPECT_NEAR(p.page->Section().m_Wangendicke.GetValue(), expected - 0.03, 1e-9);
        if (kind == 2)
            SavePicture(*p.t.host->master, "CDlgBauart_484");
    }
}

TEST(CDlgBauart, F2OnTheShaftMakerIsTheNextSectionsShaftMaker) {
    Project p(2);
    ASSERT_NE(p.page, nullptr);
    orvui::CDlgBauart *page = p.page;
    ASSERT_TRUE(Visible(page, 1651));
    // the shaft list: shaft systems only, no layer materials of the maker 0
    Choose(page, 1651, QString::fromUtf8("Herstellerneutrale Bauarten"));
    EXPECT_EQ(Entries(Item<QComboBox>(page, 1087)),
              (QStringList{QString::fromUtf8("Schacht Leichtbeton (Mantelstein 5 cm)"),
                           QString::fromUtf8("Schacht Mauerwerk (Vollziegel 11,5 cm)"),
                           QString::fromUtf8("Schacht Leichtbeton")}));
    PressKey(page, 1651, Qt::Key_F2);
    EXPECT_EQ(theApp.GetProfileInt("Global", "HerstellerSysS_S", -1), 1);
    EXPECT_EQ(theApp.GetProfileInt("Global", "HerstellerSysV_S", -1), -1);
}

TEST(CDlgBauart, TheSpanishEditionOffersNoInsulationMaterials) {
    Project p(0, "[Global]\r\nSprachKZ=SP\r\n");
    ASSERT_NE(p.page, nullptr);
    for (int id : {1084, 1085, 1086, 1087})
        EXPECT_EQ(Item<QComboBox>(p.page, id)->count(), 0) << id;
    Project q(2, "[Global]\r\nSprachKZ=SP\r\n");
    ASSERT_NE(q.page, nullptr);
    EXPECT_EQ(Item<QComboBox>(q.page, 1084)->count(), 0);
    EXPECT_GT(Item<QComboBox>(q.page, 1086)->count(), 0); // the air gap keeps its air
}

TEST(CDlgBauart, F6SwitchesTheNameAndTheConductivity) {
    Project p(0);
    ASSERT_NE(p.page, nullptr);
    orvui::CDlgBauart *page = p.page;
    const SCHICHT &L = page->Section().m_Wand.m_Schicht[1];
    Choose(page, 1084, QString::fromUtf8("Mineralwolle (Steinwolle)"));
    EXPECT_EQ(TextOf(page, 1244), QString::fromUtf8("λ"));
    auto *wert = Item<CParsedEdit>(page, 1094);
    EXPECT_TRUE(wert->isReadOnly());
    // F6 on the name: typed entry, the conductivity editable
    PressKey(page, 1084, Qt::Key_F6);
    EXPECT_EQ(L.m_nTempAbh, 0);
    EXPECT_FALSE(Item<CMyComboBox>(page, 1084)->isVisible());
    EXPECT_FALSE(wert->isReadOnly());
    // F6 on the conductivity: the resistance is entered, labelled "(1/D)"
    PressKey(page, 1094, Qt::Key_F6);
    EXPECT_EQ(L.m_nWlzRechnen, 0);
    EXPECT_EQ(TextOf(page, 1244), QStringLiteral("(1/D)"));
    EXPECT_EQ(wert->GetValue(), &L.m_Wdw);
    PressKey(page, 1094, Qt::Key_F6);
    EXPECT_EQ(L.m_nWlzRechnen, 1);
    EXPECT_EQ(wert->GetValue(), &L.m_Wlz);
}

TEST(CDlgBauart, AnAirFlueSystemLocksTheShaftAndAnotherReleasesIt) {
    Project p(2, "[Global]\r\n[SCHORN]\r\nDefBauArt16_S=Schacht Leichtbeton\r\n");
    ASSERT_NE(p.page, nullptr);
    orvui::CDlgBauart *page = p.page;
    CRohr &s = page->Section();
    Choose(page, 1215, QString::fromUtf8("Herstellerneutrale Bauarten"));
    Choose(page, 1083, QString::fromUtf8("Luft-Abgas-System"));
    EXPECT_TRUE(page->IsShaftLocked());
    EXPECT_EQ(s.m_HerstellerSysSchacht, 0);
    EXPECT_FALSE(Visible(page, 1651));
    CParsedEdit *shaftName = Item<CMyComboBox>(page, 1087)->GetCompanionEdit();
    ASSERT_NE(shaftName, nullptr);
    EXPECT_TRUE(shaftName->isReadOnly());
    // the roughness of the system, taken by the program
    EXPECT_DOUBLE_EQ(s.m_Rauigkeit.GetValue(), 0.002);
    EXPECT_DOUBLE_EQ(s.m_RauigkeitSchacht.GetValue(), 0.004);
    Choose(page, 1083, QString::fromUtf8("Stahl einwandig (Edelstahl 1 mm)"));
    EXPECT_FALSE(page->IsShaftLocked());
    EXPECT_TRUE(Visible(page, 1651));
    EXPECT_FALSE(shaftName->isReadOnly());
}

TEST(CDlgBauart, TheShippedTablesOfferShaftsAndAConcentricAirFlueSystem) {
    const QString neutral = QString::fromUtf8("Herstellerneutrale Bauarten");
    const QString concrete = QString::fromUtf8("Schacht Leichtbeton (Mantelstein 5 cm)");
    const QString brick = QString::fromUtf8("Schacht Mauerwerk (Vollziegel 11,5 cm)");
    const QString concentric = QString::fromUtf8("Luft-Abgas-System konzentrisch (PP 2 mm, Stahl 0,6 mm)");
    for (int kind : {1, 3}) {
        SCOPED_TRACE(kind);
        PageTest t("[Global]\r\n", [kind](COrvalinDoc &doc) {
            if (auto *s = FirstModule<CSchorn>(doc))
                s->m_Bauart = kind;
        });
        orvui::CDlgBauart *page = OpenSection(t, FirstModule<CSchorn>(t.doc));
        ASSERT_NE(page, nullptr);
        // the shaft makers: the neutral one with its shafts
        EXPECT_TRUE(Entries(Item<QComboBox>(page, 1651)).contains(neutral));
        Choose(page, 1651, neutral);
        const QStringList shafts = Entries(Item<QComboBox>(page, 1087));
        EXPECT_TRUE(shafts.contains(concrete));
        EXPECT_TRUE(shafts.contains(brick));
        Choose(page, 1087, brick);
        EXPECT_DOUBLE_EQ(page->Section().m_RauigkeitSchacht.GetValue(), 0.005);
        if (kind != 3)
            continue;
        // the concentric system as the inner pipe brings its whole wall and locks the shaft
        Choose(page, 1215, neutral);
        Choose(page, 1083, concentric);
        EXPECT_TRUE(page->IsShaftLocked());
        EXPECT_FALSE(Visible(page, 1651));
        SavePicture(*t.host->master, "CDlgBauart_shipped_air_flue");
    }
}

// An air-flue project that works with overpressure: the connecting piece's inner-pipe list of
// construction kind 3 keeps the air-flue systems out, so the shipped concentric system is
// chosen as the shaft. It
// brings every layer (PP 2 mm inside, the air gap, steel 0.6 mm outside) and locks the shaft,
// on the connecting piece and on the chimney section alike.
TEST(CDlgBauart, TheShaftListsOfAnAirFlueSectionOfferTheShippedConcentricSystem) {
    const QString neutral = QString::fromUtf8("Herstellerneutrale Bauarten");
    const QString concentric = QString::fromUtf8("Luft-Abgas-System konzentrisch (PP 2 mm, Stahl 0,6 mm)");
    for (bool verb : {true, false}) {
        SCOPED_TRACE(verb ? "connecting piece" : "chimney section");
        PageTest t("[Global]\r\n", [](COrvalinDoc &doc) {
            CAufBauE &a = doc.AufBauE();
            a.m_Druck.SetValue(1);
            a.m_Feuchte.SetValue(1);
            a.m_Zuluft.SetValue(1);
            a.m_Config.SetValue(0x20010130); // in the shaft, concentric; connecting piece concentric
            doc.BuildSingleStructure();
            a.SetOwnerStatus(VRQ_OK);
            // sections that have their size (the appliance's outlet) and were found at fault
            // without a shaft, as an early input check leaves them
            for (CRohr *r : {static_cast<CRohr *>(FirstModule<CVerb>(doc)),
                             static_cast<CRohr *>(FirstModule<CSchorn>(doc))}) {
                r->m_Dh.SetValue(0.08);
                r->SetOwnerStatus(VRQ_FEHLER);
            }
        });
        CRohr *section = verb ? static_cast<CRohr *>(FirstModule<CVerb>(t.doc)) : FirstModule<CSchorn>(t.doc);
        ASSERT_NE(section, nullptr);
        ASSERT_EQ(section->m_Bauart, 3);
        orvui::CDlgBauart *page = OpenSection(t, section);
        ASSERT_NE(page, nullptr);
        Choose(page, 1215, neutral);
        // the connecting piece's inner pipe of kind 3 under overpressure is never an air-flue
        // system; the chimney section's record test lets it in there too
        EXPECT_EQ(Entries(Item<QComboBox>(page, 1083)).contains(concentric), !verb);
        ASSERT_TRUE(Entries(Item<QComboBox>(page, 1651)).contains(neutral));
        Choose(page, 1651, neutral);
        const QStringList shafts = Entries(Item<QComboBox>(page, 1087));
        ASSERT_TRUE(shafts.contains(concentric)) << shafts.join(" | ").toStdString();
        // the shaft systems of the chimney stay offered beside it
        EXPECT_EQ(shafts.contains(QString::fromUtf8("Schacht Mauerwerk (Vollziegel 11,5 cm)")), !verb);
        Choose(page, 1087, concentric);
        EXPECT_TRUE(page->IsShaftLocked());
        EXPECT_FALSE(Visible(page, 1651));
        const CRohr &copy = page->Section();
        EXPECT_EQ(copy.m_HerstellerSysSchacht, 0);
        const SCHICHT *L = copy.m_Wand.m_Schicht;
        EXPECT_EQ(L[0].m_Name.GetValue(), CString(concentric.toStdString().c_str()));
        EXPECT_EQ(L[0].m_nSysNr, 10);
        EXPECT_DOUBLE_EQ(L[0].m_Dicke.GetValue(), 0.002);
        EXPECT_EQ(L[3].m_nLuft, 1);
        EXPECT_DOUBLE_EQ(L[4].m_Dicke.GetValue(), 0.0006);
        EXPECT_EQ(L[4].m_nSysNr, 10);
        // the system's shaft for the size the section has: 0.125 for 0.08, its wall 0.6 mm
        EXPECT_DOUBLE_EQ(copy.m_Dh.GetValue(), 0.08);
        EXPECT_DOUBLE_EQ(copy.m_DhSchacht.GetValue(), 0.125);
        EXPECT_TRUE(const_cast<CRohr &>(copy).CheckInnerFitsShaft(nullptr, nullptr, nullptr).IsEmpty());
        // the page opened with the section at fault; the fields the system filled lose their
        // marks (the wall's first and last layer, the inner size), what is still missing keeps
        // its own (the length, entered on the geometry page)
        const std::vector<int> &marked = page->GetErrorList();
        for (int id : {1088, 1092, 1039})
            EXPECT_EQ(std::count(marked.begin(), marked.end(), id), 0) << id;
        EXPECT_EQ(std::count(marked.begin(), marked.end(), section->m_L.GetControlId()), 1);
        // and the prompt line no longer holds the range message of a field that is right now
        CPromptMessage *prompt = t.host->master->GetPrompt();
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->GetKind(), 0);
        EXPECT_EQ(prompt->GetText().Find("Falscheingabe"), -1) << prompt->GetText().c_str();
        // the page reads its fields back when another list is chosen: the system stays in every
        // layer
        Choose(page, 1084, QStringLiteral("-"));
        for (int layer : {0, 4})
            EXPECT_EQ(L[layer].m_Name.GetValue(), CString(concentric.toStdString().c_str())) << layer;
        EXPECT_NE(copy.m_Wand.m_nLas, 0);
        SavePicture(*t.host->master, verb ? "CDlgBauart_las_verb" : "CDlgBauart_las_schorn");
    }
}

// The designations are what a chimney sweep reads off the page: the longest one the classes
// make shows whole in the plain layout and in the layouts with group boxes, the air-flue
// layout with its two more roughness rows among them.
TEST(CDlgBauart, TheDesignationsShowWhole) {
    const QString longest = QString::fromUtf8("DIN V 18160-1 - T600-N1/N2-W-3-G-TR99");
    const QString maker = QString::fromUtf8("EN 1856-1 - T200-N1-W-V2-L50040-O00");
    for (int kind : {0, 1, 2, 3}) {
        SCOPED_TRACE(kind);
        PageTest t("[Global]\r\n", [&](COrvalinDoc &doc) {
            CSchorn *s = FirstModule<CSchorn>(doc);
            s->m_Bauart = kind;
            s->m_KennzHersteller.SetValue(CString(maker.toStdString().c_str()));
            s->m_DinBezeichnung.m_Bezeichnung.SetValue(CString(longest.toStdString().c_str()));
            doc.SetBerechnet(true); // the page shows the designation of a calculated project only
        });
        orvui::CDlgBauart *page = OpenSection(t, FirstModule<CSchorn>(t.doc));
        ASSERT_NE(page, nullptr);
        for (const auto &[id, text] : {std::pair{1743, maker}, std::pair{1046, longest}}) {
            auto *edit = Item<QLineEdit>(page, id);
            EXPECT_EQ(edit->text(), text);
            EXPECT_GE(edit->contentsRect().width(), edit->fontMetrics().horizontalAdvance(text) + 6)
                << id << " is " << edit->width() << " px wide";
        }
        SavePicture(*t.host->master, "CDlgBauart_designations_" + std::to_string(kind));
    }
}

// Every field, label and button of the page stands whole in the fixed input window, none over
// another: the plain layout and the air-flue layout of construction kind 3 (two more roughness
// rows) of the chimney section and of the connecting piece.
TEST(CDlgBauart, EveryControlStandsWholeAndAlone) {
    const struct {
        int kind;
        bool verb;
    } cases[] = {{0, false}, {3, false}, {3, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + (c.verb ? " connecting piece" : " chimney section"));
        Project p(c.kind, "[Global]\r\n", c.verb);
        ASSERT_NE(p.page, nullptr);
        QWidget *page = p.page;
        const QRect area = page->rect();
        std::vector<QWidget *> leaves;
        for (QWidget *w : page->findChildren<QWidget *>()) {
            if (!w->isVisibleTo(page) || !(qobject_cast<QLabel *>(w) || qobject_cast<QLineEdit *>(w) ||
                                           qobject_cast<QPushButton *>(w) || qobject_cast<QComboBox *>(w) ||
                                           GetDlgCtrlID(w) == 1641 || GetDlgCtrlID(w) == 1642))
                continue;
            if (qobject_cast<QComboBox *>(w->parentWidget()) || w->size().isEmpty())
                continue; // a list's own edit line; the page's tab sentinels
            leaves.push_back(w);
        }
        auto name = [](QWidget *w) {
            QString text;
            if (auto *l = qobject_cast<QLabel *>(w))
                text = l->text();
            else if (auto *b = qobject_cast<QPushButton *>(w))
                text = b->text();
            return std::to_string(GetDlgCtrlID(w)) + " \"" + text.toStdString() + "\"";
        };
        auto rectOf = [page](QWidget *w) { return QRect(w->mapTo(page, QPoint(0, 0)), w->size()); };
        for (QWidget *w : leaves) {
            EXPECT_TRUE(area.contains(rectOf(w))) << name(w) << " leaves the page";
            QString text;
            int room = w->width();
            if (auto *l = qobject_cast<QLabel *>(w)) {
                text = l->text();
                room = l->contentsRect().width();
            } else if (auto *b = qobject_cast<QPushButton *>(w)) {
                text = b->text();
                room = b->width() - 8;
            }
            text.remove(QLatin1Char('&'));
            if (!text.isEmpty()) {
                EXPECT_GE(room, w->fontMetrics().horizontalAdvance(text)) << name(w) << " is cut";
            }
        }
        for (size_t i = 0; i < leaves.size(); ++i)
            for (size_t j = i + 1; j < leaves.size(); ++j)
                EXPECT_FALSE(rectOf(leaves[i]).intersects(rectOf(leaves[j])))
                    << name(leaves[i]) << " lies over " << name(leaves[j]);
        SavePicture(*p.t.host->master,
                    "CDlgBauart_whole_" + std::to_string(c.kind) + (c.verb ? "_verb" : ""));
    }
}

TEST(CDlgBauart, TheInsulationShellNoticeKeepsItsBox) {
    Project p(2);
    ASSERT_NE(p.page, nullptr);
    OnNextModal<orvui::CDlgInfoDSchalen>([](orvui::CDlgInfoDSchalen *dlg) {
        SavePicture(*dlg, "CDlgInfoDSchalen");
        Item<QCheckBox>(dlg, 1712)->setChecked(true);
        Item<QPushButton>(dlg, 1)->click();
    });
    Item<QPushButton>(p.page, 1711)->click();
    Pump();
    EXPECT_EQ(theApp.GetProfileInt(p.page->Section().GetSection().c_str(), "DaemmInfo", 0), 1);
}

TEST(CDlgBauart, ASystemNoLongerOfferedLosesItsNameAndTheDesignationWaitsForTheCalculation) {
    PageTest t("[Global]\r\n", [](COrvalinDoc &doc) {
        AddFixtureTables();
        CSchorn *s = FirstModule<CSchorn>(doc);
        s->m_HerstellerSys = 7;
        s->m_Wand.m_Schicht[0].m_Name.SetValue(CString("Werkssystem Eins"));
        s->m_Wand.m_Schicht[0].m_nSysNr = 901;
        s->SetOwnerStatus(VRQ_OK);
        s->m_DinBezeichnung.m_Bezeichnung.SetValue(CString("T400 N1 D 3 G50"));
    });
    CSchorn *s = FirstModule<CSchorn>(t.doc);
    orvui::CDlgBauart *page = OpenSection(t, s);
    ASSERT_NE(page, nullptr);
    CRohr &copy = page->Section();
    // the checked section keeps its system while the page opens
    EXPECT_EQ(Item<QComboBox>(page, 1215)->currentText(), QString::fromUtf8("Beispielwerk"));
    EXPECT_EQ(Item<QComboBox>(page, 1083)->currentText(), QString::fromUtf8("Werkssystem Eins"));
    EXPECT_EQ(copy.GetOwnerStatus(), VRQ_OK);
    EXPECT_TRUE(TextOf(page, 1046).isEmpty());
    // the dropped list names the classification beside a system that has one
    auto *inner = Item<CMyComboBox>(page, 1083);
    const auto *shown = reinterpret_cast<const CString *>(SendMessage(
        page, WM_VRQ_ENTRYTEXT, static_cast<WPARAM>(inner->currentIndex()), reinterpret_cast<LPARAM>(inner)));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(*shown, "Werkssystem Eins { EN 1856-1 - T200-N1-W1-O00 }");
    // another maker: the system is to be chosen again
    Choose(page, 1215, QString::fromUtf8("Herstellerneutrale Bauarten"));
    EXPECT_TRUE(copy.m_Wand.m_Schicht[0].m_Name.GetValue().IsEmpty());
    EXPECT_EQ(copy.GetOwnerStatus(), 0);
    EXPECT_EQ(inner->currentIndex(), -1);
}

TEST(CDlgBauart, LayerFivesPromptOffersF2OnlyWhereItIsAShaft) {
    for (int kind : {0, 2}) {
        Project p(kind);
        ASSERT_NE(p.page, nullptr);
        EXPECT_EQ(p.page->Section().m_Wand.m_Schicht[4].m_Name.GetStatusTextId(), kind == 0 ? 224 : 10768)
            << kind;
    }
}

TEST(CDlgBauart, F2OnTheInnerPipeAndTheShaftIsWhatNewSectionsRead) {
    Project p(2);
    ASSERT_NE(p.page, nullptr);
    orvui::CDlgBauart *page = p.page;
    Choose(page, 1215, QString::fromUtf8("Beispielwerk"));
    Choose(page, 1083, QString::fromUtf8("Werkssystem Eins"));
    PressKey(page, 1083, Qt::Key_F2);
    Choose(page, 1651, QString::fromUtf8("Herstellerneutrale Bauarten"));
    Choose(page, 1087, QString::fromUtf8("Schacht Leichtbeton"));
    PressKey(page, 1087, Qt::Key_F2);
    // kind 2 without overpressure: the default construction of index 16, and its shaft
    CString inner, shaft;
    p.schorn->GetDefaultBauart(&inner, 16, false);
    p.schorn->GetDefaultBauart(&shaft, 16, true);
    EXPECT_EQ(std::string(inner.c_str()), "Werkssystem Eins");
    EXPECT_EQ(std::string(shaft.c_str()), "Schacht Leichtbeton");
    EXPECT_EQ(theApp.GetProfileInt("Global", "HerstellerSysS", -1), 7);
    EXPECT_EQ(theApp.GetProfileInt("Global", "HerstellerSysS_S", -1), 1);
}

// A calculated project whose section stands checked on maker 7's system with the resistance and
// the designation its calculation gave. A construction chosen on the page puts the wall of that
// calculation aside: the page shows the resistance and the designation as waiting for the next
// calculation ("*" alone, nothing), never the old ones as the new wall's. Opening the page alone
// keeps them. The inner pipe of another maker, an insulation layer and a shaft; a chimney section
// and a connecting piece; single and multiple occupancy; also after the project was saved and
// opened again.
TEST(CDlgBauart, AnotherConstructionShowsTheCalculatedResistanceAsNotYetCalculated) {
    enum Choice { kNone, kInnerPipe, kInsulation, kShaft };
    const struct {
        bool verb, multi;
        int kind;
        Choice choice;
        bool reopened = false;
    } kCases[] = {
        {false, false, 0, kNone},          {false, false, 0, kInnerPipe},
        {false, false, 0, kInsulation},    {false, false, 1, kShaft},
        {true, false, 0, kNone},           {true, false, 0, kInnerPipe},
        {true, false, 2, kInsulation},     {false, true, 0, kNone},
        {false, true, 0, kInnerPipe},      {false, true, 1, kShaft},
        {false, false, 0, kNone, true},    {false, false, 0, kInnerPipe, true},
        {true, true, 0, kInnerPipe, true},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(testing::Message() << "verb " << c.verb << " multi " << c.multi << " kind " << c.kind
                                        << " choice " << c.choice << " reopened " << c.reopened);
        auto calculated = [&c](CRohr &s) {
            s.m_Bauart = c.kind;
            s.m_HerstellerSys = 7;
            SCHICHT &inner = s.m_Wand.m_Schicht[0];
            inner.m_Name.SetValue(CString("Werkssystem Eins"));
            inner.m_nSysNr = 901;
            s.m_Wdw.SetValue(0.6084);
            s.m_Wdw.SetState(WS_ERGEBNIS);
            s.m_DinBezeichnung.m_Bezeichnung.SetValue(CString("T400 N1 D 3 G50"));
            s.SetOwnerStatus(VRQ_OK);
            // its zones as a calculation leaves them beside the room of its occupancy
            s.UpdateZoneLengths();
        };
        PageTest t("[Global]\r\n", [&](COrvalinDoc &doc) {
            AddFixtureTables();
            if (c.multi) {
                CAufBauE &a = doc.AufBauE();
                a.m_AnzBelegungen.SetValue(1);
                a.m_BelegAnzahl[0].SetValue(2);
                doc.SetMehrfach(true);
                doc.BuildMultiStructure();
            }
            if (c.verb)
                calculated(*FirstModule<CVerb>(doc));
            else
                calculated(*FirstModule<CSchorn>(doc));
            doc.SetCalculated();
            // saved and opened again: the project comes back calculated
            if (c.reopened)
                doc.LoadFromBytes(doc.StoreToBytes(), CString("Projekt.ov1"));
        });
        ASSERT_TRUE(t.doc.IsCalculated());
        const void *section = c.verb ? static_cast<const void *>(FirstModule<CVerb>(t.doc))
                                     : static_cast<const void *>(FirstModule<CSchorn>(t.doc));
        orvui::CDlgBauart *page = OpenSection(t, section);
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(Item<QComboBox>(page, 1083)->currentText(), QString::fromUtf8("Werkssystem Eins"));
        EXPECT_EQ(TextOf(page, 1061), QStringLiteral("0.6084*"));
        // the designation's text is not stored: a file brings it back from its classes
        const QString designation = TextOf(page, 1046);
        if (!c.reopened) {
            EXPECT_EQ(designation, QStringLiteral("T400 N1 D 3 G50"));
        }
        const QString neutral = QString::fromUtf8("Herstellerneutrale Bauarten");
        switch (c.choice) {
        case kNone:
            break;
        case kInnerPipe: {
            // a shipped system of the neutral maker
            Choose(page, 1215, neutral);
            const QStringList systems = Entries(Item<QComboBox>(page, 1083));
            const auto system = std::find_if(systems.begin(), systems.end(), [](const QString &e) {
                return !e.startsWith(QLatin1Char('@'));
            });
            ASSERT_NE(system, systems.end());
            Choose(page, 1083, *system);
            EXPECT_FALSE(page->Section().m_Wand.m_Schicht[0].m_Name.GetValue().IsEmpty());
            break;
        }
        case kInsulation:
            Choose(page, 1084, QString::fromUtf8("Mineralwolle (Steinwolle)"));
            break;
        case kShaft:
            Choose(page, 1651, neutral);
            Choose(page, 1087, QString::fromUtf8("Schacht Mauerwerk (Vollziegel 11,5 cm)"));
            break;
        }
        if (c.choice == kNone) {
            EXPECT_EQ(TextOf(page, 1061), QStringLiteral("0.6084*"));
            EXPECT_EQ(TextOf(page, 1046), designation);
        } else {
            EXPECT_EQ(TextOf(page, 1061), QStringLiteral("*"));
            EXPECT_TRUE(TextOf(page, 1046).isEmpty()) << TextOf(page, 1046).toStdString();
            EXPECT_TRUE(page->Section().m_DinBezeichnung.m_Bezeichnung.GetValue().IsEmpty());
        }
        if (c.choice == kInnerPipe && !c.multi)
            SavePicture(*t.host->master, c.verb ? "CDlgBauart_other_system_verb" : "CDlgBauart_other_system");
    }
}
