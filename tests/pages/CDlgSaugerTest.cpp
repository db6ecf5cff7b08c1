// The fan page over a window of the test's own (as the project view hosts it), on a fan
// maker and a fan of the test's own whose curve has four terms that all count.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "PageTestSupport.h"
#include "components/CSauger.h"
#include "diagrams/CWndDiagSauger.h"
#include "pages/CDlgSauger.h"
#include "pages/CDlgSaugerDetail.h"
#include "uilib/CMyComboBox.h"
#include "uilib/CParsedEdit.h"
#include "values/CHerstellTable.h"
#include "values/CSaugerTable.h"

using namespace orvtest;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 128, 0);
const CString kNotUsable = "Gewählter Rauchsauger kann nicht eingesetzt werden.";

void AddFanMaker(const char *name, int hnr) {
    CHerstellTable &h = *theDatenbank.HERSTELL;
    h.Data().appendBlank();
    AssignFieldString(h.HERSTELLER, name);
    h.HNR.assignLong(hnr);
    h.VONWAS.assignLong(3);
    h.Data().flush();
    h.Data().reindex();
}

// p(V) = A V³ + B V² + C V + D at 1.2 kg/m³.
void AddFan(const char *name, const char *type, int hnr, const char *a, const char *b, const char *c,
            const char *d, double volMax) {
    CSaugerTable &s = *theDatenbank.SAUGER;
    s.Data().appendBlank();
    AssignFieldString(s.BEZEICHNUN, name);
    AssignFieldString(s.TYP, type);
    s.VOLMIN.assignDouble(0.0);
    s.VOLMAX.assignDouble(volMax);
    AssignFieldString(s.A, a);
    AssignFieldString(s.B, b);
    AssignFieldString(s.C, c);
    AssignFieldString(s.D, d);
    AssignFieldString(s.LAND, "D");
    s.HERSTELLER.assignLong(hnr);
    s.EINSATZ.assignLong(15);
    s.OMEGA.assignDouble(0.5);
    s.Data().flush();
    s.Data().reindex();
}

// No maker of fans left: the shipped one becomes a maker of constructions.
void RemoveFanMakers() {
    CHerstellTable &h = *theDatenbank.HERSTELL;
    for (int rc = h.Data().top(); rc == r4success; rc = h.Data().skip(1))
        if (h.VONWAS.getLong() == 3)
            h.VONWAS.assignLong(2);
    h.Data().flush();
    h.Data().reindex();
}

struct Options {
    std::string ini = "[Global]\r\n[Sauger]\r\nHersteller=Zugtechnik\r\n";
    bool makers = true;
    std::function<void(CSauger &, ::CDlgSauger &)> prepare;
    int fontPixels = 0;
    int target = 0; // the navigation target the page is made with, and its sub-index
    int sub = 0;
    QSize screen{1280, 1024};
    QSize host{1100, 800};
};

// The page on a fan whose operating data give a density of 1 kg/m³ at the fan: 120015 Pa,
// 300 J/(kg K), 126.9 °C. Volume flow 200 m³/h and draught 100 Pa as typed by the user.
struct FanPage {
    explicit FanPage(Options o = Options()) : t(o.ini) {
        savedScreen = orvui::COrvDialog::s_ScreenSize;
        static QSize screen;
        screen = o.screen;
        orvui::COrvDialog::s_ScreenSize = [] { return screen; };
        if (o.makers) {
            AddFanMaker("Zugtechnik", 77);
            AddFan("Zugwerk", "ZW 1", 77, "1e-7", "-1e-4", "-0.05", "150", 600.0);
        } else {
            RemoveFanMakers();
        }
        data = std::make_unique<::CDlgSauger>(nullptr, std::make_unique<CSauger>());
        CSauger &f = data->GetSauger();
        f.m_PLuft = 120015.0;
        f.m_RGas = 300.0;
        f.m_T.SetValue(126.9);
        f.m_T.SetState(WS_EINGABE);
        f.m_Massenstrom = 0.05;
        f.m_AQuer = 0.02;
        f.m_V.SetValue(200.0);
        f.m_V.SetState(WS_EINGABE);
        f.m_Zugbedarf.SetValue(100.0);
        f.m_Zugbedarf.SetState(WS_EINGABE);
        f.m_Klappe.SetValue(0);
        f.m_Merker2 = 2;
        if (o.prepare)
            o.prepare(f, *data);
        host.resize(o.host);
        page = new orvui::CDlgSauger(*data);
        if (o.fontPixels) {
            QFont font = page->font();
            font.setPixelSize(o.fontPixels);
            page->setFont(font);
        }
        page->m_nNavKind = o.target;
        page->m_nNavPos = o.sub;
        page->m_pHost = &host;
        page->Create(orvui::CDlgSauger::kTemplateId, &host, "", &t.doc);
        page->adjustSize();
        host.show();
        page->show();
        Pump();
    }
    ~FanPage() {
        delete page;
        orvui::COrvDialog::s_ScreenSize = savedScreen;
    }
    CSauger &Fan() { return data->GetSauger(); }
    COLORREF Colour(int id) {
        COLORREF text = 0, background = 0;
        bool hasText = false, hasBackground = false;
        EXPECT_TRUE(page->GetControlColours(GetDlgItem(page, id), text, background, hasText, hasBackground));
        EXPECT_TRUE(hasText);
        return text;
    }
    long Warnings() {
        const std::vector<CString> texts = t.dialogs.Messages();
        return std::count(texts.begin(), texts.end(), kNotUsable);
    }

    PageTest t;
    std::unique_ptr<::CDlgSauger> data;
    RecordingView host;
    orvui::CDlgSauger *page = nullptr;
    QSize (*savedScreen)() = nullptr;
};

bool DiagramShown(orvui::CDlgSauger *page) {
    orvui::CDlgSaugerDetail *detail = page->GetDetail();
    return detail && detail->GetDiagram()->isVisibleTo(detail);
}

} // namespace

TEST(CDlgSauger, TheFanPressureAtTheOperatingPointAndItsCheck) {
    FanPage p;
    CSauger &f = p.Fan();
    // the maker remembered, its fan proposed: (0.8 - 4 - 10 + 150) · 1.0 / 1.2 = 114.0 Pa
    EXPECT_EQ(Item<QComboBox>(p.page, 1215)->currentText(), QString("Zugtechnik"));
    EXPECT_EQ(f.m_HNR, 77);
    EXPECT_EQ(TextOf(p.page, 1541), QString("Zugwerk (ZW 1)"));
    EXPECT_EQ(Item<QComboBox>(p.page, 1216)->currentText(), QString("Zugwerk (ZW 1)"));
    EXPECT_NEAR(f.m_RhoAustritt.GetValue(), 1.0, 1e-12);
    EXPECT_NEAR(f.m_PFoerder.GetValue(), 114.0, 1e-9);
    EXPECT_DOUBLE_EQ(f.m_VolMax.GetValue(), 600.0);
    EXPECT_DOUBLE_EQ(f.m_Omega.GetValue(), 0.5);
    EXPECT_TRUE(TextOf(p.page, 1544).endsWith(" Pa"));
    EXPECT_TRUE(TextOf(p.page, 1543).startsWith("600"));
    EXPECT_EQ(p.Colour(1544), kGreen);
    EXPECT_EQ(p.Colour(1543), kGreen);
    EXPECT_EQ(p.Warnings(), 0);
    EXPECT_TRUE(DiagramShown(p.page));
    SavePicture(p.host, "CDlgSauger_101");

    // the required draught equal to the pressure passes, a tenth more does not
    TypeInto(p.page, 1007, "114");
    EXPECT_EQ(p.Warnings(), 0);
    EXPECT_EQ(p.Colour(1544), kGreen);
    TypeInto(p.page, 1007, "114.1");
    EXPECT_GE(p.Warnings(), 1);
    EXPECT_EQ(p.Colour(1544), kRed);
    EXPECT_EQ(p.Colour(1543), kGreen);

    // at VOLMAX: (21.6 - 36 - 30 + 150) / 1.2 = 88.0 Pa; equal draught passes
    TypeInto(p.page, 1007, "80");
    const long before = p.Warnings();
    TypeInto(p.page, 1006, "600");
    EXPECT_NEAR(f.m_PFoerder.GetValue(), 88.0, 1e-9);
    TypeInto(p.page, 1007, "88");
    EXPECT_EQ(p.Warnings(), before);
    EXPECT_EQ(p.Colour(1543), kGreen);
    EXPECT_EQ(p.Colour(1544), kGreen);
    // above VOLMAX: refused although the pressure would do
    TypeInto(p.page, 1007, "80");
    TypeInto(p.page, 1006, "610");
    EXPECT_GT(p.Warnings(), before);
    EXPECT_GE(f.m_PFoerder.GetValue(), 80.0);
    EXPECT_EQ(p.Colour(1543), kRed);
    EXPECT_EQ(p.Colour(1544), kGreen);
}

TEST(CDlgSauger, WithoutFanMakersBothFieldsAreFreeAndNoDiagramShows) {
    Options o;
    o.makers = false;
    FanPage p(o);
    CSauger &f = p.Fan();
    EXPECT_EQ(Item<QComboBox>(p.page, 1215)->count(), 0);
    EXPECT_EQ(f.m_HerstellerAusListe, 0);
    EXPECT_EQ(f.m_TypAusListe, 0);
    EXPECT_EQ(f.m_HNR, -1);
    EXPECT_FALSE(Item<CMyComboBox>(p.page, 1215)->IsListShown());
    EXPECT_FALSE(Item<CMyComboBox>(p.page, 1216)->IsListShown());
    EXPECT_FALSE(DiagramShown(p.page));
    SavePicture(p.host, "CDlgSauger_101_ohne_Hersteller");
}

TEST(CDlgSauger, F6MakesTheFieldsFreeAndTheTypeBringsTheListsBack) {
    FanPage p;
    CSauger &f = p.Fan();
    SendMessage(p.page, WM_VRQ_INPUT, 1215, ValueParam(&f.m_Hersteller));
    Pump();
    EXPECT_EQ(f.m_HerstellerAusListe, 0);
    EXPECT_EQ(f.m_TypAusListe, 0);
    EXPECT_EQ(f.m_HNR, -1);
    EXPECT_FALSE(DiagramShown(p.page));
    SendMessage(p.page, WM_VRQ_INPUT, 1216, ValueParam(&f.m_Typ));
    Pump();
    EXPECT_EQ(f.m_HerstellerAusListe, 1);
    EXPECT_EQ(f.m_TypAusListe, 1);
    EXPECT_EQ(f.m_HNR, 77);
    EXPECT_TRUE(DiagramShown(p.page));
}

TEST(CDlgSauger, MergingTheFluesAndBackRestoresMassFlowAndCrossSection) {
    {
        FanPage p;
        EXPECT_FALSE(Visible(p.page, 1553));
    }
    Options o;
    o.prepare = [](CSauger &, ::CDlgSauger &d) { d.m_bMehrereZuege = 1; };
    FanPage p(o);
    CSauger &f = p.Fan();
    ASSERT_TRUE(Visible(p.page, 1553));
    auto *merge = Item<QCheckBox>(p.page, 1553);
    merge->click();
    Pump();
    EXPECT_EQ(f.m_ZuegeVereint, 1);
    EXPECT_DOUBLE_EQ(f.m_Massenstrom, 0.1);
    EXPECT_DOUBLE_EQ(f.m_AQuer, 0.04);
    merge->click();
    Pump();
    EXPECT_EQ(f.m_ZuegeVereint, 0);
    EXPECT_DOUBLE_EQ(f.m_Massenstrom, 0.05);
    EXPECT_DOUBLE_EQ(f.m_AQuer, 0.02);
}

TEST(CDlgSauger, TheThrottleChoiceEnablesItsLoss) {
    {
        Options o;
        o.prepare = [](CSauger &f, ::CDlgSauger &) { f.m_Klappe.SetValue(-1); };
        FanPage p(o);
        for (int id : {1001, 1002, 1003})
            EXPECT_FALSE(GetDlgItem(p.page, id)->isEnabled()) << id;
    }
    FanPage p;
    EXPECT_TRUE(Item<QRadioButton>(p.page, 1001)->isChecked());
    EXPECT_FALSE(GetDlgItem(p.page, 1003)->isEnabled());
    Item<QRadioButton>(p.page, 1002)->click();
    Pump();
    EXPECT_EQ(p.Fan().m_Klappe.GetValue(), 1);
    EXPECT_TRUE(GetDlgItem(p.page, 1003)->isEnabled());
    Item<QRadioButton>(p.page, 1001)->click();
    Pump();
    EXPECT_EQ(p.Fan().m_Klappe.GetValue(), 0);
    EXPECT_FALSE(GetDlgItem(p.page, 1003)->isEnabled());
}

// The underlined letters of the page are its own: "Mit &Drosselklappe (EKG)" is chosen by
// Alt+D, from whichever field has the keys, and no other control of the page shares a letter
// (a second Alt+D would otherwise go on to "Deaktivieren" and switch the fan off).
TEST(CDlgSauger, EachLetterOfThePageIsItsOwn) {
    FanPage p;
    std::vector<std::pair<QKeySequence, QString>> shown;
    for (QWidget *w : p.page->findChildren<QWidget *>()) {
        const auto *l = qobject_cast<QLabel *>(w);
        const auto *b = qobject_cast<QAbstractButton *>(w);
        const QString text = l ? l->text() : b ? b->text() : QString();
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (!key.isEmpty() && w->isVisible())
            shown.emplace_back(key, text);
    }
    ASSERT_GT(shown.size(), 8u);
    for (size_t a = 0; a < shown.size(); ++a)
        for (size_t b = a + 1; b < shown.size(); ++b)
            EXPECT_NE(shown[a].first, shown[b].first)
                << shown[a].second.toStdString() << " and " << shown[b].second.toStdString();
    auto *with = Item<QRadioButton>(p.page, 1002);
    ASSERT_FALSE(with->isChecked());
    Focus(GetDlgItem(p.page, 1005));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
    QTest::qWait(150); // the click shows for a moment first
    Pump();
    EXPECT_TRUE(with->isChecked());
    EXPECT_EQ(p.Fan().m_Klappe.GetValue(), 1);
}

TEST(CDlgSauger, DeactivatingClosesEvenWithFieldsInError) {
    FanPage p;
    CSauger &f = p.Fan();
    EXPECT_EQ(f.m_Merker1, 0); // the page switches the fan on
    TypeInto(p.page, 1005, "500");
    // "&Weiter": the page stays on the field in error
    SendMessage(p.page, WM_COMMAND, 1, 0);
    Pump();
    EXPECT_EQ(f.GetOwnerStatus(), VRQ_FEHLER);
    EXPECT_FALSE(p.host.Got(WM_VRQDLGCLOSE, 1));
    // "Dea&ktivieren": closes all the same, the fan switched off
    Item<QPushButton>(p.page, 1627)->click();
    Pump();
    EXPECT_EQ(f.m_Merker1, 1);
    EXPECT_TRUE(p.host.Got(WM_VRQDLGCLOSE, 1));
}

TEST(CDlgSauger, TheAlternateModeButtonsBySizeOfScreenAndFont) {
    // the rule itself
    QString prefix;
    EXPECT_EQ(orvui::CDLGOrvAlternate::ButtonWidthFor(799, 20, &prefix), 84);
    EXPECT_EQ(prefix, QString("M_"));
    EXPECT_EQ(orvui::CDLGOrvAlternate::ButtonWidthFor(800, 16, &prefix), 84);
    EXPECT_EQ(prefix, QString("M_"));
    EXPECT_EQ(orvui::CDLGOrvAlternate::ButtonWidthFor(800, 17, &prefix), 104);
    EXPECT_TRUE(prefix.isEmpty());

    // a screen 1024 pixels wide with a small font: the "M_" pictures, 84 pixels
    Options small;
    small.ini = "[Global]\r\nAlternate=1\r\n";
    small.screen = QSize(1024, 768);
    small.fontPixels = 11;
    {
        FanPage p(small);
        ASSERT_TRUE(p.page->IsAlternate());
        EXPECT_EQ(p.page->GetPrefix(), QString("M_"));
        EXPECT_EQ(p.page->GetButtonWidth(), 84);
        ASSERT_EQ(p.page->MainRow().GetSize(), 7);
        EXPECT_EQ(p.page->SubRow().GetSize(), 6);
        EXPECT_EQ(p.page->MainRow().GetAt(0)->width(), 84);
        EXPECT_EQ(p.page->MainRow().GetAt(0)->height(), 24);
        EXPECT_TRUE(p.page->MainRow().GetAt(0)->HasPicture());
        // the installation room and the secondary air lead somewhere, the chimney head not
        EXPECT_TRUE(p.page->MainRow().GetAt(1)->isEnabled());
        EXPECT_FALSE(p.page->MainRow().GetAt(5)->isEnabled());
        // the seven centred over the page
        const int left = p.page->MainRow().GetAt(0)->x();
        EXPECT_EQ(left, (p.page->width() - 7 * 84) / 2);
        SavePicture(p.host, "CDlgSauger_101_alternativ_klein");

        // a button of the row closes the page towards its component
        p.page->OnButtonRow(2, &p.page->MainRow());
        Pump();
        EXPECT_TRUE(p.host.Got(WM_VRQDLGCLOSE, 1));
        EXPECT_EQ(p.page->GetNavKind(), 2);
        p.page->OnButtonRow(4, &p.page->SubRow());
        EXPECT_EQ(p.page->GetNavKind(), 4);
        EXPECT_EQ(p.page->GetNavPos(), 1);
        p.page->OnButtonRow(0, &p.page->MainRow());
        Pump();
        EXPECT_TRUE(p.host.Got(WM_VRQDLGCLOSE, 40001));
    }
    // a large screen and font: 104 pixels without prefix
    Options large = small;
    large.screen = QSize(1280, 1024);
    large.fontPixels = 18;
    large.host = QSize(1280, 1000);
    {
        FanPage p(large);
        EXPECT_TRUE(p.page->GetPrefix().isEmpty());
        EXPECT_EQ(p.page->GetButtonWidth(), 104);
        EXPECT_EQ(p.page->MainRow().GetAt(3)->width(), 104);
        SavePicture(p.host, "CDlgSauger_101_alternativ_gross");
    }
    // the large font on a small screen: the small buttons again
    large.screen = QSize(760, 560);
    FanPage p(large);
    EXPECT_EQ(p.page->GetPrefix(), QString("M_"));
    EXPECT_EQ(p.page->GetButtonWidth(), 84);
}

TEST(CDlgSauger, TheNavigationTargetSelectsItsButtons) {
    Options o;
    o.ini = "[Global]\r\nAlternate=1\r\n";
    const struct {
        int target, sub;
        int main;     // the main button selected
        int subIndex; // the sub-row button selected, -1 none
        int after;    // the target afterwards
    } cases[] = {
        {40001, 0, 0, -1, 40006}, {40006, 0, 1, -1, 2}, {2, 0, 2, -1, 0}, {5, 2, 3, 2, 0},
        {4, 1, 4, 4, 0},          {7, 0, 5, -1, 0},     {3, 0, 6, -1, 0}, {0, 0, -1, -1, 0},
    };
    for (const auto &c : cases) {
        o.target = c.target;
        o.sub = c.sub;
        FanPage p(o);
        EXPECT_EQ(p.page->GetSelectedMain(), c.main) << c.target;
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(p.page->MainRow().GetAt(i)->m_bPressed != 0, i == c.main) << c.target << " " << i;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(p.page->SubRow().GetAt(i)->m_bPressed != 0, i == c.subIndex) << c.target << " " << i;
        EXPECT_EQ(p.page->GetNavKind(), c.after) << c.target;
    }
}

TEST(CDlgSauger, TheDocumentsFanOpensOverTheView) {
    PageTest t("[Global]\r\n");
    RecordingView view;
    view.resize(1100, 800);
    view.show();
    t.doc.Sauger().m_Hersteller.SetValue("Standard-Rauchsauger");
    orvui::CDlgSauger *page = orvui::CDlgSauger::Open(t.doc, &view);
    ASSERT_NE(page, nullptr);
    page->show();
    Pump();
    // a copy of the document's fan, switched on while the page is open
    EXPECT_NE(&page->GetCopy(), &t.doc.Sauger());
    EXPECT_EQ(page->GetCopy().m_Merker1, 0);
    EXPECT_EQ(t.doc.Sauger().m_Merker1, 1);
    EXPECT_EQ(page->parentWidget(), &view);
    SavePicture(view, "CDlgSauger_101_Dokument");
    PressKey(page, 1005, Qt::Key_Escape);
    EXPECT_TRUE(view.Got(WM_VRQDLGCLOSE, 2));
    delete page;
}

TEST(CDlgSauger, TheMakeUpsFlueAndFanOptionsDecideWhatThePageOffers) {
    const struct {
        int flues, fan;
        bool multi;
        bool merge, deactivate;
    } kCases[] = {
        {0, 0, false, false, true}, {2, 0, false, true, true},
        {1, 1, false, true, true}, // single occupancy keeps its switch
        {0, 1, true, false, false}, {0, 0, true, false, true},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(testing::Message() << c.flues << " " << c.fan << " " << c.multi);
        PageTest t("[Global]\r\n", [&c](COrvalinDoc &doc) {
            CAufBauE &a = doc.AufBauE();
            if (c.multi) {
                a.m_AnzBelegungen.SetValue(1);
                a.m_BelegAnzahl[0].SetValue(2);
                doc.SetMehrfach(true);
                doc.BuildMultiStructure();
            }
            a.m_nMehrzuegig = c.flues;
            a.m_nSaugerOption = c.fan;
        });
        RecordingView view;
        view.resize(1100, 800);
        view.show();
        std::unique_ptr<orvui::CDlgSauger> page(orvui::CDlgSauger::Open(t.doc, &view));
        ASSERT_NE(page, nullptr);
        page->show();
        Pump();
        EXPECT_EQ(Visible(page.get(), 1553), c.merge);
        EXPECT_EQ(Visible(page.get(), 1627), c.deactivate);
        EXPECT_EQ(Visible(page.get(), 1313), c.deactivate);
        if (c.multi && c.fan)
            SavePicture(view, "CDlgSauger_101_MitSaugerbetrieb");
        if (c.flues == 2)
            SavePicture(view, "CDlgSauger_101_MehrereZuege");
    }
}

// The maker's second fan, "ZW 2" (a flat 400 Pa at 1.2 kg/m³, 333.3 Pa at the page's 1 kg/m³),
// is the one the fan holds; the list shows "ZW 1" (114.0 Pa) first. Where "ZW 1" delivers what
// the page asks (100 Pa), the page proposes it and shows it, first of the list as it is. Where
// no fan of the list delivers it (500 Pa), the page shows the fan it holds; "ZW 1" chosen from
// the list then stays chosen, and its curve is the one judged, when a value is typed after.
TEST(CDlgSauger, TheFirstFanOfTheListIsShownWhereItIsProposedOrChosen) {
    for (const double asked : {100.0, 500.0}) {
        SCOPED_TRACE(asked);
        Options o;
        o.prepare = [asked](CSauger &f, ::CDlgSauger &) {
            AddFan("Zugwerk", "ZW 2", 77, "0", "0", "0", "400", 900.0);
            f.m_HerstellerAusListe = 1;
            f.m_TypAusListe = 1;
            f.m_Hersteller.SetValue("Zugtechnik");
            f.m_Typ.SetValue("Zugwerk (ZW 2)");
            f.m_Zugbedarf.SetValue(asked);
        };
        FanPage p(o);
        CSauger &f = p.Fan();
        auto *type = Item<QComboBox>(p.page, 1216);
        ASSERT_EQ(type->count(), 2);
        ASSERT_EQ(type->itemText(0), QString("Zugwerk (ZW 1)"));
        const bool delivered = asked < 114.0;
        EXPECT_EQ(type->currentText(), QString(delivered ? "Zugwerk (ZW 1)" : "Zugwerk (ZW 2)"));
        EXPECT_EQ(f.m_Typ.GetValue(), CString(delivered ? "Zugwerk (ZW 1)" : "Zugwerk (ZW 2)"));
        EXPECT_NEAR(f.m_PFoerder.GetValue(), delivered ? 114.0 : 333.3, 0.05);
        if (delivered)
            continue;
        Choose(p.page, 1216, 0);
        TypeInto(p.page, 1005, "130");
        EXPECT_EQ(type->currentText(), QString("Zugwerk (ZW 1)")) << "the fan chosen went";
        EXPECT_EQ(f.m_Typ.GetValue(), CString("Zugwerk (ZW 1)"));
        EXPECT_DOUBLE_EQ(f.m_KD.GetValue(), 150.0) << "another curve than the fan chosen";
    }
}
