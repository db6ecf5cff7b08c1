#pragma once
// What the tests of the input pages share (besides ../dbdialogs/DialogTestSupport.h): a
// project built in code and made the current document, and the master dialog hosting its
// pages over a view that records what the master tells it. A page test opens an object's
// pages, types into the fields, presses the function keys and the master's buttons, and
// keeps a picture of the page:
//
//     PageTest t;                                   // tables, settings, project, master
//     auto *page = t.host->Open<orvui::CDlgGrunddaten>(&t.doc.AufBauE().GetGrunddaten());
//     TypeInto(page, 1064, "480");
//     PressKey(page, 1064, Qt::Key_F2);
//     t.host->Press(1);                             // "&Weiter  >": the object takes it over
//     SavePicture(*t.host->master, "grunddaten");

#include <QComboBox>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../dbdialogs/DialogTestSupport.h"
#include "document/COrvalinDoc.h"
#include "model/CAufBauE.h"
#include "pages/RegisterPages.h"
#include "uilib/COrvMasterDLG.h"
#include "uilib/COrvPage.h"
#include "uilib/VrqMessages.h"
#include "values/CMEinheitListe.h"
#include "values/CWerte.h"

namespace orvtest {

// Whether the page's control with the id is there and shown (as far as the page goes).
inline bool Visible(QWidget *page, int id) {
    QWidget *w = GetDlgItem(page, id);
    return w && w->isVisibleTo(page);
}

// The project's first component of the class.
template <class T> T *FirstModule(COrvalinDoc &doc) {
    for (CModul *m : doc.GetModulListe())
        if (auto *t = dynamic_cast<T *>(m))
            return t;
    return nullptr;
}

// Whether the page's control with the id is there and enabled.
inline bool Enabled(QWidget *page, int id) {
    QWidget *w = GetDlgItem(page, id);
    return w && w->isEnabled();
}

// Clicks the page's button with the id (a radio button, a check box, a push button).
inline void Click(QWidget *page, int id) {
    auto *button = Item<QAbstractButton>(page, id);
    ASSERT_NE(button, nullptr);
    button->click();
    Pump();
}

// Chooses the entry at index in the combo box with the id, as a click on it does.
inline void Choose(QWidget *page, int id, int index) {
    auto *combo = Item<QComboBox>(page, id);
    ASSERT_NE(combo, nullptr);
    ASSERT_LT(index, combo->count());
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    Pump();
}

// Chooses the entry with the text in the combo box with the id, as a click on it does.
inline void Choose(QWidget *page, int id, const QString &text) {
    auto *list = Item<QComboBox>(page, id);
    ASSERT_NE(list, nullptr);
    const int at = list->findText(text);
    ASSERT_GE(at, 0) << text.toStdString();
    list->setCurrentIndex(at);
    emit list->activated(at);
    Pump();
}

// The view the master dialog belongs to: records the messages and commands it gets.
class RecordingView : public QWidget, public CMsgTarget {
public:
    std::vector<std::pair<UINT, WPARAM>> got;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM) override {
        got.emplace_back(message, wParam);
        return 1;
    }
    bool Got(UINT message, WPARAM w) const {
        return std::find(got.begin(), got.end(), std::make_pair(message, w)) != got.end();
    }
};

// The master dialog of a document, shown over its view.
class MasterHost {
public:
    explicit MasterHost(COrvalinDoc &doc) {
        savedScreen = orvui::COrvDialog::s_ScreenSize;
        orvui::COrvDialog::s_ScreenSize = [] { return QSize(1280, 1024); };
        view.resize(1000, 700);
        master = std::make_unique<COrvMasterDLG>(458, &view, nullptr, 1);
        master->SetDocument(&doc);
        master->show();
        Pump();
    }
    ~MasterHost() {
        master.reset();
        orvui::COrvDialog::s_ScreenSize = savedScreen;
    }
    MasterHost(const MasterHost &) = delete;
    MasterHost &operator=(const MasterHost &) = delete;

    // Selects the object in the tree (its pages are made, the first one shown); the shown
    // page as Page, or null.
    template <class Page = orvui::COrvDialog> Page *Open(const void *object) {
        QTreeWidget *tree = master->Tree();
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (COrvMasterDLG::ItemObject(tree->topLevelItem(i)) == object) {
                tree->setCurrentItem(tree->topLevelItem(i));
                Pump();
                return dynamic_cast<Page *>(Shown());
            }
        ADD_FAILURE() << "the object has no item in the tree";
        return nullptr;
    }
    // The page shown in the master dialog, or null.
    orvui::COrvDialog *Shown() const {
        for (orvui::COrvDialog *p : master->Pages())
            if (p->isVisible())
                return p;
        return nullptr;
    }
    // A button of the master dialog: 1 "&Weiter  >", 3 "<  &Zurück", 2 "Abbruch".
    void Press(int id) {
        SendMessage(master.get(), WM_COMMAND, static_cast<WPARAM>(id), 0);
        Pump();
    }

    RecordingView view;
    std::unique_ptr<COrvMasterDLG> master;

private:
    QSize (*savedScreen)() = nullptr;
};

// Settings in which the user has accepted the heat-generator database's liability text (it
// is asked when the appliance's page first opens), unless they say otherwise.
inline std::string WithDatabaseAccepted(std::string ini) {
    if (ini.find("Haftung") != std::string::npos)
        return ini;
    const std::string wrz = "[WRZ]\r\n";
    const size_t at = ini.find(wrz);
    if (at == std::string::npos)
        return ini + wrz + "Haftung=1\r\n";
    return ini.insert(at + wrz.size(), "Haftung=1\r\n");
}

// Two occupancies of one appliance each on one chimney, built as the make-up page builds them
// (the fuel table must be loaded).
inline void TwoOccupanciesOfOneAppliance(COrvalinDoc &doc) {
    CAufBauE &a = doc.AufBauE();
    a.m_AnzBelegungen.SetValue(2);
    a.m_BelegAnzahl[0].SetValue(1);
    a.m_BelegAnzahl[1].SetValue(1);
    a.m_AbsSchorn.SetValue(1);
    doc.SetMehrfach(true);
    doc.BuildMultiStructure();
}

// The texts of the tree's items, read before any is opened (opening a page may rebuild the
// tree), and the item of a text in the tree as it is now.
inline QStringList TreeItemTexts(QTreeWidget *tree) {
    QStringList items;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        items << (*it)->text(0);
    return items;
}
inline QTreeWidgetItem *TreeItem(QTreeWidget *tree, const QString &text) {
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0) == text)
            return *it;
    return nullptr;
}

// A page test: the tables and settings, a single-occupancy project built in code (made the
// current document, unmodified, its basic data checked), and the master dialog hosting it.
// prepare runs on the project before the master dialog is made.
class PageTest {
public:
    explicit PageTest(const std::string &ini = "[Global]\r\n",
                      const std::function<void(COrvalinDoc &)> &prepare = {})
        : dialogs(WithDatabaseAccepted(ini)) {
        orvui::RegisterInputPages();
        theApp.SetActiveDocument(&doc);
        doc.AufBauE().m_AbsSchorn.SetValue(1);
        doc.BuildSingleStructure();
        doc.AufBauE().SetOwnerStatus(VRQ_OK); // an unchanged, checked make-up keeps the structure
        // the room as its page shows it: an opening to the outside with its fixed 3 Pa
        doc.AufRaum().m_Pl.SetValue(3.0);
        doc.AufRaum().m_Pl.SetState(WS_PROGRAMM);
        if (prepare)
            prepare(doc);
        doc.SetModifiedFlag(false);
        host = std::make_unique<MasterHost>(doc);
    }
    ~PageTest() {
        host.reset();
        theApp.SetActiveDocument(nullptr);
    }
    PageTest(const PageTest &) = delete;
    PageTest &operator=(const PageTest &) = delete;

    DialogTestEnv dialogs;
    COrvalinDoc doc;
    std::unique_ptr<MasterHost> host;
};

// Opens the page of a tree item by its text, as a click on it does; false when the tree has no
// such item (any more).
inline bool OpenTreePage(PageTest &t, const QString &text) {
    QTreeWidget *tree = t.host->master->Tree();
    QTreeWidgetItem *item = TreeItem(tree, text);
    if (!item)
        return false;
    t.host->master->show();
    tree->setCurrentItem(item);
    Pump();
    return true;
}

// Opens the page of every item of the master's tree in turn and calls visit while it shows,
// with the item's object (its parent's text, empty at the top) and its own text: a page item's
// text (say "Einzelwiderstände") recurs under several objects, and each opens its own object's
// page.
inline void VisitEveryTreeItem(MasterHost &host,
                               const std::function<void(const QString &object, const QString &name)> &visit) {
    QTreeWidget *tree = host.master->Tree();
    std::vector<std::pair<QString, QString>> items;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        items.emplace_back((*it)->parent() ? (*it)->parent()->text(0) : QString(), (*it)->text(0));
    for (const auto &[object, name] : items) {
        QTreeWidgetItem *item = nullptr;
        for (QTreeWidgetItemIterator it(tree); *it && !item; ++it)
            if ((*it)->text(0) == name && ((*it)->parent() ? (*it)->parent()->text(0) : QString()) == object)
                item = *it;
        if (!item)
            continue;
        host.master->show();
        tree->setCurrentItem(item);
        Pump();
        visit(object, name);
    }
}

// Whether a value's input kind is a number's.
inline bool IsNumberKind(unsigned kind) {
    return kind == WE_GANZZAHL || kind == WE_ZIFFERN || kind == WE_ZAHL || kind == WE_POSITIV;
}

// A number as the user types it: whole numbers for the integer kinds.
inline QString Typed(double shown, unsigned kind) {
    if (kind == WE_GANZZAHL || kind == WE_ZIFFERN)
        return QString::number(std::llround(shown));
    return QString::number(shown, 'g', 8);
}

// A stored number in the unit its field shows.
inline double InShownUnit(const CWerte &v, double stored) {
    return v.GetShownUnit() == v.GetStoredUnit()
               ? stored
               : g_EinheitListe.ConvertUnit(stored, v.GetStoredUnit(), v.GetShownUnit());
}

// The single project given every component its make-up can add to it: a heat exchanger, an
// additional-air device behind the appliance, an exhaust-air connection and a supply-air head.
inline void GiveEveryExtraComponent(COrvalinDoc &doc) {
    CAufBauE &a = doc.AufBauE();
    a.m_WTauscher.SetValue(1);
    a.m_Nebenluft.SetValue(1);
    a.m_NebenluftOrt.SetValue(0);
    a.m_AbgasAbluft.SetValue(1);
    a.m_Zuluft.SetValue(1);
    doc.BuildSingleStructure();
}

} // namespace orvtest
