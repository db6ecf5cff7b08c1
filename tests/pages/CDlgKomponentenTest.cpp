// The components of a single-occupancy installation: the lists that depend on the
// connecting piece and the chimney sections, and the secondary-air controls.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <map>

#include "MakeUpTestSupport.h"
#include "model/CAufBauE.h"
#include "pages/CDlgKomponenten.h"

using namespace orvtest;

namespace {

// An unscoped enum, so each id passes as the plain int that the lookup helpers take.
enum : int {
    kKind = 1677,
    kKompSections = 1678,
    kHeatExchanger = 1679,
    kYPiece = 1680,
    kShafts = 1681,
    kSecondaryAir = 1682,
    kKompPosition = 1683,
    kSecondaryAirLabel = 1684,
};

// The make-up's pages are made with the make-up page; the components' item shows one of them.
orvui::CDlgKomponenten *OpenComponents(PageTest &t) {
    // The make-up page must be opened first. EXPECT is used because ASSERT works only in functions
    // returning void, so a failure here goes on, and each caller asserts the returned pointer
    // itself.
    EXPECT_NE(t.host->Open<orvui::CDlgAufbau>(&t.doc.AufBauE()), nullptr);
    return OpenMakeUpPage<orvui::CDlgKomponenten>(t, "Komponenten");
}

// The codes of a combo's entries.
std::vector<int> Codes(QWidget *page, int id) {
    // Codes come from the entries' item data, not from their rows. The two differ once an entry is
    // left out: in a list with the codes 0, 2, 3 the code 2 stands in row 1.
    std::vector<int> out;
    auto *combo = Item<QComboBox>(page, id);
    for (int i = 0; i < combo->count(); ++i)
        out.push_back(combo->itemData(i).toInt());
    return out;
}

// Gives the code of the current entry, not its row. Without a current entry the data are invalid
// and toInt() gives 0, the same as a selected code 0.
int Selected(QWidget *page, int id) {
    return Item<QComboBox>(page, id)->currentData().toInt();
}

// isVisible() also needs every parent to be visible, so this is true only while the page itself is
// on screen.
bool ShownNow(QWidget *page, int id) {
    return Item(page, id)->isVisible();
}

} // namespace

// The steps share one open page and build on each other: each starts from the selections the step
// before it left, so they can't be reordered on their own.
TEST(CDlgKomponenten, WithoutConnectingPieceAndWithThreeChimneySections) {
    PageTest t("[Global]\r\n", [](COrvalinDoc &doc) {
        CAufBauE &a = doc.AufBauE();
        a.m_AbsVerb.SetValue(-1); // no connecting piece
        a.m_AbsSchorn.SetValue(2);
        a.m_Nebenluft.SetValue(1);
        a.m_NebenluftOrt.SetValue(3); // below the connecting piece's entry: no longer possible
        a.m_WTauscher.SetValue(1);    // in the connecting piece
        a.m_Hosenstueck.SetValue(1);
    });
    auto *page = OpenComponents(t);
    ASSERT_NE(page, nullptr);
    // The page edits this copy. The reference stays in use, so each check below reads what the
    // last selection wrote, without the document being changed.
    CAufBauE &a = page->GetCopy();
    EXPECT_EQ(Entries(page, kKind), QStringList({"Herkömmliche Feuerstätte", "Offener Kamin", "Abluftanlage",
                                                 "sonst. Feuerstätten (BHKW, Gas/Diesel Aggregate)"}));
    // The value -1 stands in row 3, after the rows for one to three sections.
    EXPECT_EQ(Item<QComboBox>(page, kKompSections)->currentIndex(), 3);
    EXPECT_EQ(Entries(page, kKompPosition),
              QStringList({"hinter Feuerstätte", "Abgasanlage, Abschnitt 1 und 2",
                           "Abgasanlage, Abschnitt 2 und 3"}));
    EXPECT_EQ(Selected(page, kKompPosition), 0);
    EXPECT_EQ(a.m_NebenluftOrt.GetValue(), 0) << "a position that does not fit is replaced";
    EXPECT_EQ(Entries(page, kHeatExchanger),
              QStringList({"nicht vorhanden", "Im senkr. Abschnitt Abgasablage"}));
    // The stored 1 is no longer offered, and it becomes 2, the remaining place, instead of 0,
    // which would drop the heat exchanger.
    EXPECT_EQ(a.m_WTauscher.GetValue(), 2);
    EXPECT_EQ(Codes(page, kYPiece), std::vector<int>({0, 2, 3}));
    EXPECT_EQ(a.m_Hosenstueck.GetValue(), 2);
    // Two separate conditions: the shafts show because there is a Y-piece, the position because
    // m_Nebenluft is 1.
    EXPECT_TRUE(ShownNow(page, kShafts));
    EXPECT_TRUE(ShownNow(page, kKompPosition));
    SavePicture(*t.host->master, "komponenten_ohne_verb");

    // three sections: every position; then everything in the connecting piece
    Choose(page, kKompSections, 2);
    EXPECT_EQ(a.m_AbsVerb.GetValue(), 2);
    EXPECT_EQ(Codes(page, kKompPosition), std::vector<int>({0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Codes(page, kHeatExchanger), std::vector<int>({0, 1, 2}));
    EXPECT_EQ(Codes(page, kYPiece), std::vector<int>({0, 1, 2, 3}));
    // Position 2 is chosen because it is the one that the change to two sections takes away below.
    Choose(page, kKompPosition, 2);
    EXPECT_EQ(a.m_NebenluftOrt.GetValue(), 2);
    Choose(page, kHeatExchanger, 1);
    EXPECT_EQ(a.m_WTauscher.GetValue(), 1);
    Choose(page, kYPiece, 1);
    EXPECT_EQ(a.m_Hosenstueck.GetValue(), 1);
    SavePicture(*t.host->master, "komponenten_drei_abschnitte");

    // two sections: no position between sections 2 and 3
    Choose(page, kKompSections, 1);
    // Code 2 is gone, while 6 stays because the chimney still has its m_AbsSchorn of 2.
    EXPECT_EQ(Codes(page, kKompPosition), std::vector<int>({0, 1, 3, 4, 5, 6}));
    // The chosen 2 falls back to 0, not to a neighbouring position such as 1 or 3.
    EXPECT_EQ(a.m_NebenluftOrt.GetValue(), 0);
    EXPECT_EQ(a.m_WTauscher.GetValue(), 1) << "still in the connecting piece";

    // the connecting piece goes: what sat in it moves to the vertical section
    Choose(page, kKompSections, 3);
    EXPECT_EQ(a.m_WTauscher.GetValue(), 2);
    EXPECT_EQ(a.m_Hosenstueck.GetValue(), 2);
    // The combo boxes must follow the copy: a replaced value that is not selected again would
    // leave the page showing something else than it stores.
    EXPECT_EQ(Selected(page, kHeatExchanger), 2);
    EXPECT_EQ(Selected(page, kYPiece), 2);

    // no Y-piece: no shafts
    Choose(page, kYPiece, 0);
    EXPECT_EQ(a.m_Hosenstueck.GetValue(), 0);
    EXPECT_FALSE(ShownNow(page, kShafts));
}

TEST(CDlgKomponenten, OneChimneySectionOffersNoPositionBetweenItsSecondAndThird) {
    PageTest t("[Global]\r\n", [](COrvalinDoc &doc) {
        doc.AufBauE().m_AbsSchorn.SetValue(1);
        doc.AufBauE().m_AbsVerb.SetValue(0);
    });
    auto *page = OpenComponents(t);
    ASSERT_NE(page, nullptr);
    // Both counts shorten the list: compared with the full 0 to 6, code 2 is missing with
    // m_AbsVerb 0 and code 6 with m_AbsSchorn 1.
    EXPECT_EQ(Codes(page, kKompPosition), std::vector<int>({0, 1, 3, 4, 5}));
}

TEST(CDlgKomponenten, SecondaryAirControlsOnlyAtNegativePressure) {
    for (const int pressure : {0, 1}) {
        SCOPED_TRACE(pressure);
        PageTest t("[Global]\r\n", [pressure](COrvalinDoc &doc) {
            doc.AufBauE().m_Druck.SetValue(pressure);
            // With no secondary air the position list starts hidden at either pressure, so its
            // appearance further down can only come from the selection.
            doc.AufBauE().m_Nebenluft.SetValue(0);
        });
        auto *page = OpenComponents(t);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(ShownNow(page, kSecondaryAirLabel), pressure == 0);
        EXPECT_EQ(ShownNow(page, kSecondaryAir), pressure == 0);
        EXPECT_FALSE(ShownNow(page, kKompPosition));
        if (pressure != 0) {
            SavePicture(*t.host->master, "komponenten_ueberdruck");
            // shown again: still hidden
            t.host->Press(3);
            // The pointer is fetched again, and the earlier one is not used after the button
            // press.
            page = OpenComponents(t);
            ASSERT_NE(page, nullptr);
            EXPECT_FALSE(ShownNow(page, kSecondaryAir));
            // The remaining steps choose in the secondary-air list, which is hidden at this
            // pressure.
            continue;
        }
        Choose(page, kSecondaryAir, 1);
        EXPECT_EQ(page->GetCopy().m_Nebenluft.GetValue(), 1);
        EXPECT_TRUE(ShownNow(page, kKompPosition));
        Choose(page, kSecondaryAir, 0);
        EXPECT_FALSE(ShownNow(page, kKompPosition));
    }
}

// Both runs make the same two edits and differ only in how the page is left.
TEST(CDlgKomponenten, EscapeDropsTheChangesWhichWeiterTakesOver) {
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape);
        PageTest t;
        auto *page = OpenComponents(t);
        ASSERT_NE(page, nullptr);
        // The edit below sets 2, so a start value of 0 makes it a real change and gives the Escape
        // run a value to find unchanged.
        ASSERT_EQ(t.doc.AufBauE().m_AbsVerb.GetValue(), 0);
        Choose(page, kKompSections, 2);
        Choose(page, kKind, 1);
        if (escape) {
            QTest::keyClick(page, Qt::Key_Escape);
            Pump();
            EXPECT_EQ(t.doc.AufBauE().m_AbsVerb.GetValue(), 0);
            EXPECT_EQ(t.doc.AufBauE().m_ArtFeuerstaette.GetValue(), 0);
        } else {
            t.host->Press(1);
            EXPECT_EQ(t.doc.AufBauE().m_AbsVerb.GetValue(), 2);
            EXPECT_EQ(t.doc.AufBauE().m_ArtFeuerstaette.GetValue(), 1);
        }
    }
}

// The underlined letters of the window's visible controls, each with the texts that carry it.
static std::map<QChar, QStringList> Mnemonics(QWidget *window) {
    std::map<QChar, QStringList> owners;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        // Stays empty for other kinds of widgets and for rich-text labels, where an ampersand
        // begins an entity; the search below then finds nothing.
        QString text;
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            text = b->text();
        else if (auto *l = qobject_cast<QLabel *>(w); l && l->textFormat() != Qt::RichText)
            text = l->text();
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            text = g->title();
        // A doubled ampersand is a literal one, so the search skips both characters. In "A && &B"
        // it finds index 2, goes on from 4, finds 5 and takes the B. An ampersand at the very end
        // marks no letter.
        for (qsizetype at = text.indexOf(QLatin1Char('&')); at >= 0 && at + 1 < text.size();
             at = text.indexOf(QLatin1Char('&'), at + 2))
            if (text[at + 1] != QLatin1Char('&')) {
                // Lower case, since "&W" and "&w" answer to the same key. Only the first marked
                // letter of a text counts.
                owners[text[at + 1].toLower()] << text;
                break;
            }
    }
    return owners;
}

// Each key with Alt reaches one control of the window: the page's own labels and the master
// dialog's buttons share no letter, so Alt+W is "&Weiter  >" here.
TEST(CDlgKomponenten, NoTwoControlsOfTheWindowShareAMnemonicAndAltWLeadsOn) {
    PageTest t;
    auto *page = OpenComponents(t);
    ASSERT_NE(page, nullptr);
    // Searched from the master window, not from the page, so that the dialog's own buttons are
    // included.
    const std::map<QChar, QStringList> owners = Mnemonics(t.host->master.get());
    for (const auto &[letter, texts] : owners)
        EXPECT_EQ(texts.size(), 1) << texts.join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(owners.count(QLatin1Char('w')));

    // a change, then Alt+W: "Weiter" takes it over
    Choose(page, kKind, 1);
    Focus(Item(page, kKind));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::AltModifier);
    QTest::qWait(300); // a mnemonic clicks its button animated
    Pump();
    // Read from the document, not from the page's copy: only the takeover can have put the 1
    // there.
    EXPECT_EQ(t.doc.AufBauE().m_ArtFeuerstaette.GetValue(), 1);
}

// The same on every page of a project.
TEST(CDlgKomponenten, NoPageWindowHasTwoControlsWithOneMnemonic) {
    PageTest t;
    QTreeWidget *tree = t.host->master->Tree();
    // The names are collected before any page opens, so the loop does not depend on tree items
    // staying as they are.
    const QStringList items = TreeItemTexts(tree);
    // Guards against a nearly empty tree, with which the loop would pass having checked next to
    // nothing.
    ASSERT_GT(items.size(), 5);
    for (const QString &name : items) {
        // Items that lead to no shown page are passed over.
        if (!OpenTreePage(t, name) || !t.host->Shown())
            continue;
        SCOPED_TRACE(name.toStdString());
        for (const auto &[letter, texts] : Mnemonics(t.host->master.get()))
            EXPECT_EQ(texts.size(), 1) << texts.join(QStringLiteral(" | ")).toStdString();
    }
}
