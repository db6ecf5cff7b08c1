// The basic-data page in the master dialog, on a project built in code.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include <QComboBox>
#include <QListWidget>
#include <QLocale>

#include "../dbdialogs/PlaceTestFixture.h"
#include "PageTestSupport.h"
#include "dbdialogs/CDlgOrteSearch.h"
#include "model/CGrunddaten.h"
#include "pages/CDlgGrunddaten.h"
#include "uilib/CParsedEdit.h"
#include "uilib/CVRQSmallDialogs.h"

using namespace orvtest;

namespace {

constexpr int kTwelve[12] = {1064, 1072, 1074, 1068, 1069, 1077, 1092, 1078, 1079, 1090, 1080, 1085};

CGrunddaten &Basic(COrvalinDoc &doc) {
    return doc.AufBauE().GetGrunddaten();
}

orvui::CDlgGrunddaten *OpenBasicData(PageTest &t) {
    auto *page = t.host->Open<orvui::CDlgGrunddaten>(&Basic(t.doc));
    EXPECT_NE(page, nullptr) << "the basic data are not shown on their page";
    return page;
}

// The user picks a case in the combo box.
void ChooseCase(orvui::CDlgGrunddaten *page, int c) {
    auto *combo = Item<QComboBox>(page, 1685);
    combo->setCurrentIndex(c);
    emit combo->activated(c);
    Pump();
}

bool TakesInput(QWidget *page, int id) {
    auto *edit = Item<CParsedEdit>(page, id);
    return edit && !edit->isReadOnly() && (edit->focusPolicy() & Qt::TabFocus);
}

} // namespace

TEST(CDlgGrunddaten, EachCaseShowsItsFieldsLabelsAndNotes) {
    PageTest t("[Global]\r\nSprachKZ=PL\r\n");
    orvui::CDlgGrunddaten *page = OpenBasicData(t);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(t.host->master->windowTitle(), QString::fromUtf8("Grunddaten der Berechnung"));
    auto *combo = Item<QComboBox>(page, 1685);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), QString::fromUtf8("für Abschnitte OHNE Hinterlüftung"));
    EXPECT_EQ(combo->itemText(2), QString::fromUtf8("für Abschnitte mit GEGENSTROM-Hinterlüftung"));
    const QString note = QString::fromUtf8("(für L>5m entsprechend Temperatur Mündung)");
    const struct {
        bool outdoors, asOutlet, outdoorsNote, coldLong, coldLongNote;
        const char *outdoorsLabel, *outlet, *outletWet, *cold;
    } kCases[3] = {
        {false, true, false, false, false, "- im Freien", "- &Mündung (trocken)", "- Mündung (feucht)",
         "- im Ka&ltbereich"},
        {true, false, true, true, false, "- im &Freien (L<=5m)", "- &Mündung (L<=5m o. trocken)",
         "- Mündung (L>5m u. feucht))", "- im Ka&ltbereich (L<=5m)"},
        {true, false, true, false, true, "- im &Freien (L<=5m)", "- &Mündung (trocken)", "- Mündung (feucht)",
         "- im Ka&ltbereich (L<=5m)"},
    };
    for (int c : {2, 0, 1}) {
        SCOPED_TRACE(c);
        ChooseCase(page, c);
        const auto &k = kCases[c];
        EXPECT_EQ(Visible(page, 1078), k.outdoors);
        EXPECT_EQ(Visible(page, 1082), k.outdoors);
        EXPECT_EQ(Visible(page, 1686), k.asOutlet);
        EXPECT_EQ(Visible(page, 1688), k.outdoorsNote);
        for (int id : {1090, 1091, 1692})
            EXPECT_EQ(Visible(page, id), k.coldLong) << id;
        EXPECT_EQ(Visible(page, 1693), k.coldLongNote);
        EXPECT_EQ(TextOf(page, 1687), QString::fromUtf8(k.outdoorsLabel));
        EXPECT_EQ(TextOf(page, 1689), QString::fromUtf8(k.outlet));
        EXPECT_EQ(TextOf(page, 1690), QString::fromUtf8(k.outletWet));
        EXPECT_EQ(TextOf(page, 1691), QString::fromUtf8(k.cold));
        if (k.outdoorsNote) {
            EXPECT_EQ(TextOf(page, 1688), note);
        }
        if (k.coldLongNote) {
            EXPECT_EQ(TextOf(page, 1693), note);
        }
        // the case fields show the values of the chosen case
        CGrunddaten &copy = page->GetCopy();
        EXPECT_EQ(TextOf(page, 1077), ToQString(copy.m_Tuo[c].GetText()));
        EXPECT_EQ(TextOf(page, 1092), ToQString(copy.m_Tuo_f[c].GetText()));
        EXPECT_EQ(TextOf(page, 1080), ToQString(copy.m_Tuh[c].GetText()));
        EXPECT_EQ(TextOf(page, 1085), ToQString(copy.m_Tub[c].GetText()));
        EXPECT_EQ(TextOf(page, 1081), QString::fromUtf8("°C"));
        SavePicture(*t.host->master, "grunddaten_case" + std::to_string(c));
    }
    EXPECT_EQ(TextOf(page, 1065), "m");
}

TEST(CDlgGrunddaten, TheGermanEditionTakesOnlyFourFieldsAnyOtherCodeAllTwelve) {
    for (const char *code : {"", "PL", "SP"}) {
        SCOPED_TRACE(code);
        PageTest t(std::string("[Global]\r\nSprachKZ=") + code + "\r\n");
        orvui::CDlgGrunddaten *page = OpenBasicData(t);
        ASSERT_NE(page, nullptr);
        ChooseCase(page, 1); // every case field shown
        const bool german = *code == 0;
        for (int id : kTwelve) {
            const bool always = id == 1064 || id == 1068 || id == 1077 || id == 1092;
            EXPECT_EQ(TakesInput(page, id), always || !german) << id;
        }
        // typing into a read-only field changes nothing that is taken over
        const double outside = Basic(t.doc).m_dTl.GetValue();
        TypeInto(page, 1072, "7");
        t.host->Press(1);
        EXPECT_EQ(Basic(t.doc).m_dTl.GetValue(), german ? outside : 7.0);
    }
}

TEST(CDlgGrunddaten, TheFirstCaseIsTheTemperatureSetOfTheMakeUp) {
    // the arrangement class follows from the CONFIG mask: 0x30 class 3, 0x20 class 2, 0x10 class 1
    const struct {
        int config, expectedCase;
    } kCases[] = {{0x10000000, 0}, {0x10000010, 0}, {0x10000020, 1}, {0x10000030, 2}};
    for (const auto &k : kCases) {
        SCOPED_TRACE(k.config);
        PageTest t("[Global]\r\n", [&](COrvalinDoc &doc) { doc.AufBauE().m_Config.SetValue(k.config); });
        orvui::CDlgGrunddaten *page = OpenBasicData(t);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetCase(), k.expectedCase);
        EXPECT_EQ(page->GetAttachedCase(), k.expectedCase);
        EXPECT_EQ(Item<QComboBox>(page, 1685)->currentIndex(), k.expectedCase);
        EXPECT_EQ(TextOf(page, 1077), ToQString(page->GetCopy().m_Tuo[k.expectedCase].GetText()));
    }
}

TEST(CDlgGrunddaten, TextTypedIntoACaseStaysWithThatCase) {
    PageTest t;
    orvui::CDlgGrunddaten *page = OpenBasicData(t);
    ASSERT_NE(page, nullptr);
    CGrunddaten &copy = page->GetCopy();
    ASSERT_EQ(page->GetCase(), 0);
    ASSERT_NE(copy.m_Tuo[0].GetValue(), -7.5);
    const QString case1Outlet = ToQString(copy.m_Tuo[1].GetText());
    TypeInto(page, 1077, "-7.5");
    ChooseCase(page, 1);
    // saved into the old case before the fields were attached to the new one
    EXPECT_EQ(copy.m_Tuo[0].GetValue(), -7.5);
    EXPECT_EQ(TextOf(page, 1077), case1Outlet);
    TypeInto(page, 1092, "-20");
    ChooseCase(page, 0);
    EXPECT_EQ(TextOf(page, 1077), "-7.5");
    EXPECT_EQ(copy.m_Tuo_f[1].GetValue(), -20.0);
    ChooseCase(page, 1);
    EXPECT_EQ(TextOf(page, 1092), "-20");
    // taken over with the page
    t.host->Press(1);
    EXPECT_EQ(Basic(t.doc).m_Tuo[0].GetValue(), -7.5);
    EXPECT_EQ(Basic(t.doc).m_Tuo_f[1].GetValue(), -20.0);
    EXPECT_TRUE(t.doc.IsModified());
}

TEST(CDlgGrunddaten, TheSecondOutsideTemperatureByArrangementAndOccupancy) {
    // single occupancy with arrangement value 2: the secondary-air outside temperature is gone
    {
        PageTest t("[Global]\r\n", [](COrvalinDoc &doc) { doc.AufBauE().m_Anordnung.SetValue(2); });
        orvui::CDlgGrunddaten *page = OpenBasicData(t);
        ASSERT_NE(page, nullptr);
        for (int id : {1074, 1075, 1088})
            EXPECT_FALSE(Visible(page, id)) << id;
        EXPECT_TRUE(Visible(page, 1072));
        // the field follows the standard here (read-only): its label shows no underlined letter
        EXPECT_EQ(TextOf(page, 1431), QString::fromUtf8("Außenlufttemperatur"));
        SavePicture(*t.host->master, "grunddaten_ueberdruck");
    }
    // another arrangement shows it
    {
        PageTest t("[Global]\r\n", [](COrvalinDoc &doc) { doc.AufBauE().m_Anordnung.SetValue(1); });
        orvui::CDlgGrunddaten *page = OpenBasicData(t);
        ASSERT_NE(page, nullptr);
        for (int id : {1074, 1075, 1088})
            EXPECT_TRUE(Visible(page, id)) << id;
        EXPECT_EQ(TextOf(page, 1088), QString::fromUtf8("Außenlufttemperatur Nebenluft"));
    }
    // multiple occupancy shows both, for the temperature and for the pressure condition
    {
        PageTest t("[Global]\r\n", [](COrvalinDoc &doc) {
            doc.AufBauE().m_Anordnung.SetValue(2);
            doc.SetMehrfach(true);
        });
        orvui::CDlgGrunddaten *page = OpenBasicData(t);
        ASSERT_NE(page, nullptr);
        for (int id : {1072, 1074, 1075, 1088, 1431})
            EXPECT_TRUE(Visible(page, id)) << id;
        EXPECT_EQ(TextOf(page, 1088), QString::fromUtf8("- für Temperaturbedingung"));
        EXPECT_EQ(TextOf(page, 1431), QString::fromUtf8("- für Druckbedingung"));
        SavePicture(*t.host->master, "grunddaten_mehrfach");
    }
}

TEST(CDlgGrunddaten, F2MakesTheEnteredHeightThePresetAndTheProposal) {
    PageTest t;
    orvui::CDlgGrunddaten *page = OpenBasicData(t);
    ASSERT_NE(page, nullptr);
    CGrunddaten &copy = page->GetCopy();
    TypeInto(page, 1064, "480");
    PressKey(page, 1064, Qt::Key_F2);
    EXPECT_EQ(theApp.GetProfileString("Grunddaten", "GeoHoehe", ""), "480.000000");
    EXPECT_EQ(copy.GetProposedHeight(), 480.0);
    EXPECT_EQ(copy.m_GeoH.GetValue(), 480.0);
    EXPECT_EQ(copy.m_GeoH.GetState(), WS_PROGRAMM);
    EXPECT_EQ(TextOf(page, 1064), "480*");
    // the proposal (F3) is now that height
    TypeInto(page, 1064, "100");
    PressKey(page, 1064, Qt::Key_F3);
    EXPECT_EQ(copy.m_GeoH.GetValue(), 480.0);
    // F2 on another field does nothing
    const CString before = theApp.GetProfileString("Grunddaten", "GeoHoehe", "");
    TypeInto(page, 1068, "1.2");
    EXPECT_EQ(SendMessage(page, WM_VRQ_PRESETTING, 0, ValueParam(&copy.m_Se)), 0);
    EXPECT_EQ(theApp.GetProfileString("Grunddaten", "GeoHoehe", ""), before);
}

TEST(CDlgGrunddaten, F4TakesTheHeightOfAPlaceAndItsPlaceNumber) {
    PageTest t;
    FillPlaceTable();
    orvui::CDlgGrunddaten *page = OpenBasicData(t);
    ASSERT_NE(page, nullptr);
    CGrunddaten &copy = page->GetCopy();
    // a place without a height changes nothing
    const double before = copy.m_GeoH.GetValue();
    OnNextModal<CDlgOrteSearch>([](CDlgOrteSearch *dlg) {
        EXPECT_EQ(dlg->m_bHeightMode, 1);
        TypeInto(dlg, 1551, "Bergd");
        EXPECT_TRUE(GetDlgItem(dlg, 1552)->isVisible()); // the note on the missing height
        SendMessage(dlg, WM_COMMAND, 1, 0);
    });
    PressKey(page, 1064, Qt::Key_F4);
    EXPECT_EQ(copy.m_GeoH.GetValue(), before);
    EXPECT_EQ(t.doc.GetWert82(), 0);
    // a place with a height: the height as set by the program, the place number to the document
    OnNextModal<CDlgOrteSearch>([](CDlgOrteSearch *dlg) {
        TypeInto(dlg, 1551, "Nür");
        SendMessage(dlg, WM_COMMAND, 1, 0);
    });
    PressKey(page, 1064, Qt::Key_F4);
    EXPECT_EQ(copy.m_GeoH.GetValue(), 309.0);
    EXPECT_EQ(copy.m_GeoH.GetState(), WS_PROGRAMM);
    EXPECT_EQ(TextOf(page, 1064), "309*");
    EXPECT_EQ(t.doc.GetWert82(), 506);
    EXPECT_FALSE(Item<CParsedEdit>(page, 1064)->isModified());
    // cancelled: nothing changes
    OnNextModal<CDlgOrteSearch>([](CDlgOrteSearch *dlg) {
        TypeInto(dlg, 1551, "Bonn");
        SendMessage(dlg, WM_COMMAND, 2, 0);
    });
    PressKey(page, 1064, Qt::Key_F4);
    EXPECT_EQ(copy.m_GeoH.GetValue(), 309.0);
    // the height is taken over with the page, and is there when the page opens again
    t.host->Press(1);
    EXPECT_EQ(Basic(t.doc).m_GeoH.GetValue(), 309.0);
    page = OpenBasicData(t);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(TextOf(page, 1064), "309*");
}

TEST(CDlgGrunddaten, AbbruchKeepsTheBasicDataWeiterTakesOnlyRealChanges) {
    PageTest t;
    CGrunddaten &basic = Basic(t.doc);
    const double height = basic.m_GeoH.GetValue();
    // "Abbruch" after an edit: nothing taken over, the document not modified
    orvui::CDlgGrunddaten *page = OpenBasicData(t);
    ASSERT_NE(page, nullptr);
    TypeInto(page, 1064, "777");
    t.host->Press(2);
    EXPECT_EQ(basic.m_GeoH.GetValue(), height);
    EXPECT_FALSE(t.doc.IsModified());
    EXPECT_TRUE(t.host->view.Got(WM_VRQ_CLOSEMASTER, 2));
    // Escape in the page does the same
    t.host->master->show();
    page = OpenBasicData(t);
    ASSERT_NE(page, nullptr);
    TypeInto(page, 1064, "778");
    PressKey(page, 1064, Qt::Key_Escape);
    EXPECT_EQ(basic.m_GeoH.GetValue(), height);
    EXPECT_TRUE(t.host->master->Pages().empty());
    EXPECT_FALSE(t.doc.IsModified());
    // "&Weiter  >" without a change: not modified
    t.host->master->show();
    page = OpenBasicData(t);
    ASSERT_NE(page, nullptr);
    t.host->Press(1);
    EXPECT_FALSE(t.doc.IsModified());
    // the same value typed again is no change either
    t.host->Press(3);
    page = OpenBasicData(t);
    ASSERT_NE(page, nullptr);
    TypeInto(page, 1064, ToQString(basic.m_GeoH.GetText()).remove('*'));
    t.host->Press(1);
    EXPECT_FALSE(t.doc.IsModified());
    // a new value is
    page = OpenBasicData(t);
    ASSERT_NE(page, nullptr);
    TypeInto(page, 1064, "512");
    t.host->Press(1);
    EXPECT_EQ(basic.m_GeoH.GetValue(), 512.0);
    EXPECT_TRUE(t.doc.IsModified());
}

TEST(CDlgGrunddaten, EnterChecksTheValuesIntoTheInputStatus) {
    PageTest t("[Global]\r\nSprachKZ=PL\r\n");
    orvui::CDlgGrunddaten *page = OpenBasicData(t);
    ASSERT_NE(page, nullptr);
    const int closes = static_cast<int>(t.host->view.got.size());
    TypeInto(page, 1068, "3"); // the safety coefficient lies between 1.0 and 1.5
    PressKey(page, 1068, Qt::Key_Return);
    EXPECT_EQ(page->GetCopy().GetOwnerStatus(), VRQ_FEHLER);
    TypeInto(page, 1068, "1.2");
    PressKey(page, 1068, Qt::Key_Return);
    EXPECT_EQ(page->GetCopy().GetOwnerStatus(), VRQ_OK);
    // Enter in a hosted page only saves and checks: the master stays on the page
    EXPECT_EQ(t.host->Shown(), page);
    EXPECT_EQ(static_cast<int>(t.host->view.got.size()), closes);
}

// The desktop's locale does not change what a typed number means: "2,5" and "2.5" are 2.5 m
// under "C" as under "de_DE", and the page shows the number with the locale's separator.
TEST(CDlgGrunddaten, ADecimalCommaOrPointIsTheSameNumberUnderEveryLocale) {
    const CString savedSeparator = sDecimal;
    for (const char *locale : {"C", "de_DE"}) {
        sDecimal = FromQString(QLocale(QString::fromLatin1(locale)).decimalPoint());
        const QString shown = std::string(locale) == "C" ? "2.5" : "2,5";
        for (const char *typed : {"2,5", "2.5"}) {
            SCOPED_TRACE(std::string(locale) + " " + typed);
            PageTest t;
            orvui::CDlgGrunddaten *page = OpenBasicData(t);
            ASSERT_NE(page, nullptr);
            TypeInto(page, 1064, QString::fromLatin1(typed));
            EXPECT_EQ(TextOf(page, 1064), shown);
            t.host->Press(1);
            EXPECT_DOUBLE_EQ(Basic(t.doc).m_GeoH.GetValue(), 2.5);
            page = OpenBasicData(t);
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(TextOf(page, 1064), shown);
        }
    }
    sDecimal = savedSeparator;
}

// A value outside its range: at the first Tab the message stands in the prompt line and the
// field is red, the focus stays; the second Tab takes the value, which stays marked; a right
// value takes the mark away at once.
TEST(CDlgGrunddaten, ARangeErrorShowsAtTheFirstTabAndItsMarkLastsUntilTheValueIsRight) {
    PageTest t;
    orvui::CDlgGrunddaten *page = OpenBasicData(t);
    ASSERT_NE(page, nullptr);
    auto red = [&](int id) { return Item(page, id)->palette().color(QPalette::Base) == QColor(255, 0, 0); };
    const struct {
        int id;
        const char *wrong, *message, *right;
    } cases[] = {
        {1064, "99999", "Geodätische Höhe von 0.0 bis 5000 m", "300"},
        {1077, "500", "Umgebungsluft - Mündungstemperatur : Wert von -30.0 bis 30.0 °C", "15"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        auto *edit = Item<CParsedEdit>(page, c.id);
        ASSERT_NE(edit, nullptr);
        Focus(edit);
        edit->selectAll();
        TypeKeys(edit, QString::fromLatin1(c.wrong));
        QTest::keyClick(edit, Qt::Key_Tab);
        Pump();
        EXPECT_TRUE(edit->hasFocus());
        const QString prompt = ToQString(page->GetPrompt()->GetText()).trimmed();
        EXPECT_EQ(prompt.toStdString(), std::string(c.message));
        EXPECT_EQ(page->GetPrompt()->GetKind(), 1);
        EXPECT_TRUE(red(c.id));
        // the second Tab takes the value as it stands, and the mark stays on it
        QTest::keyClick(edit, Qt::Key_Tab);
        Pump();
        EXPECT_FALSE(edit->hasFocus());
        EXPECT_TRUE(red(c.id));
        // a right value: the mark goes when the field is left
        Focus(edit);
        edit->selectAll();
        TypeKeys(edit, QString::fromLatin1(c.right));
        QTest::keyClick(edit, Qt::Key_Tab);
        Pump();
        EXPECT_FALSE(edit->hasFocus());
        EXPECT_FALSE(red(c.id));
    }
    SavePicture(*t.host->master, "grunddaten_range_marks");
}

namespace {

bool Red(QWidget *page, int id) {
    return Item(page, id)->palette().color(QPalette::Base) == QColor(255, 0, 0);
}

// The German edition's project in code: its sections without rear ventilation, or, with
// rearVentilated, all behind a back-ventilated shaft (the second set); the basic data as the
// input check leaves them when a value of theirs is no number.
std::function<void(COrvalinDoc &)> WithNoNumber(int stem, int set, int state, bool rearVentilated = false) {
    return [=](COrvalinDoc &doc) {
        if (rearVentilated) {
            doc.AufBauE().m_Config.SetValue(0x10000120);
            doc.BuildSingleStructure();
        }
        CWDouble &v = *Basic(doc).GetTemperatureValue(stem, set);
        v.SetValue(std::numeric_limits<double>::quiet_NaN());
        v.SetState(state);
        Basic(doc).SetOwnerStatus(VRQ_FEHLER);
    };
}

} // namespace

// A value the user typed that is no number where the project takes it: the page opens on the set
// that holds it (the project's own, or the set whose outlet the iteration starts from), marks it
// there and nowhere else, takes a number in it also where the German edition takes none, and is
// complete once it holds one.
TEST(CDlgGrunddaten, ATypedValueThatIsNoNumberIsMarkedInItsOwnSetAndTakesANumber) {
    const struct {
        const char *name;
        int stem, set, id;
        bool rearVentilated;
    } cases[] = {
        {"OHNE im Warmbereich", GD_TUH, 0, 1080, false},
        {"GLEICHSTROM im Aufstellraum", GD_TUB, 1, 1085, true},
        {"GEGENSTROM Mündung", GD_TUO, 2, 1077, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PageTest t("[Global]\r\n", WithNoNumber(c.stem, c.set, WS_EINGABE, c.rearVentilated));
        orvui::CDlgGrunddaten *page = OpenBasicData(t);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetCase(), c.set);
        EXPECT_EQ(Item<QComboBox>(page, 1685)->currentIndex(), c.set);
        EXPECT_TRUE(Red(page, c.id));
        EXPECT_TRUE(TakesInput(page, c.id));
        EXPECT_EQ(page->GetErrorList(), std::vector<int>{c.id});
        EXPECT_TRUE(Item(page, c.id)->hasFocus());
        // the other sets show the same field sound and unmarked
        for (int other = 0; other < GD_SETS; ++other) {
            if (other == c.set)
                continue;
            ChooseCase(page, other);
            EXPECT_FALSE(Red(page, c.id)) << other;
            EXPECT_TRUE(page->GetErrorList().empty()) << other;
        }
        ChooseCase(page, c.set);
        EXPECT_TRUE(Red(page, c.id));
        TypeInto(page, c.id, "12");
        t.host->Press(1);
        EXPECT_EQ(Basic(t.doc).GetTemperatureValue(c.stem, c.set)->GetValue(), 12.0);
        EXPECT_EQ(Basic(t.doc).GetOwnerStatus(), VRQ_OK);
    }
}

// A value no number in a set the project does not take keeps the page from nothing: it opens on
// the project's set without a mark and is left complete; shown, the value is marked and takes a
// number. A value of the program's that is no number shows what the program sets, in every set.
TEST(CDlgGrunddaten, AValueThatIsNoNumberWhereTheProjectTakesNothingIsMarkedOnlyWhereItIsShown) {
    {
        PageTest t("[Global]\r\n", WithNoNumber(GD_TUH, 1, WS_EINGABE));
        orvui::CDlgGrunddaten *page = OpenBasicData(t);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetCase(), 0);
        EXPECT_FALSE(Red(page, 1080));
        EXPECT_FALSE(TakesInput(page, 1080));
        ChooseCase(page, 1);
        EXPECT_TRUE(Red(page, 1080));
        EXPECT_TRUE(TakesInput(page, 1080));
        EXPECT_TRUE(page->GetErrorList().empty());
        t.host->Press(1);
        EXPECT_EQ(Basic(t.doc).GetOwnerStatus(), VRQ_OK);
        EXPECT_TRUE(std::isnan(Basic(t.doc).m_Tuh[1].GetValue()));
        page = OpenBasicData(t);
        ASSERT_NE(page, nullptr);
        ChooseCase(page, 1);
        TypeInto(page, 1080, "18");
        t.host->Press(1);
        EXPECT_EQ(Basic(t.doc).m_Tuh[1].GetValue(), 18.0);
        EXPECT_EQ(Basic(t.doc).m_Tuh[1].GetState(), WS_EINGABE);
    }
    for (int set = 0; set < GD_SETS; ++set) {
        SCOPED_TRACE(set);
        PageTest t("[Global]\r\n", WithNoNumber(GD_TUB, set, WS_PROGRAMM));
        orvui::CDlgGrunddaten *page = OpenBasicData(t);
        ASSERT_NE(page, nullptr);
        ChooseCase(page, set);
        EXPECT_EQ(TextOf(page, 1085),
                  ToQString(CString::Formatted("%g*", Basic(t.doc).GetDefault(set, GD_TUB))));
        EXPECT_FALSE(Red(page, 1085));
        t.host->Press(1);
        EXPECT_EQ(Basic(t.doc).m_Tub[set].GetValue(), Basic(t.doc).GetDefault(set, GD_TUB));
        EXPECT_EQ(Basic(t.doc).m_Tub[set].GetState(), WS_PROGRAMM);
        EXPECT_EQ(Basic(t.doc).GetOwnerStatus(), VRQ_OK);
    }
}
