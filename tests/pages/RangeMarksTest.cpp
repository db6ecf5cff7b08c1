// Range marks on every input page: each number field bound to a value with limits shows its
// range message and its red mark at the first Tab after a value above its maximum, and loses
// the mark as soon as a right value is typed. Skipped are fields that take no range check:
// values without limits (free values: minimum and maximum equal), values without a range
// message, calculated results, and read-only, hidden or disabled fields.

#include <gtest/gtest.h>

#include <QPointer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <cmath>
#include <map>
#include <set>

#include "PageTestSupport.h"
#include "model/CAufBauE.h"
#include "platform/qt/QtText.h"
#include "uilib/CParsedEdit.h"
#include "uilib/CVRQSmallDialogs.h"
#include "values/BrstTabelle.h"
#include "values/CBrstTable.h"
#include "values/CMEinheitListe.h"

using namespace orvtest;

namespace {

// Whether the value would take the text with a range message.
bool Refused(const CWerte &v, const QString &text) {
    std::unique_ptr<CWerte> probe = v.Clone();
    probe->SetText(FromQString(text));
    return !probe->CheckRange().IsEmpty();
}

// A text above the maximum, and a text inside the range (the field's own when it is right).
QString TooLarge(const CWerte &v) {
    const double max = InShownUnit(v, v.GetMax());
    for (double candidate : {max * 2.0 + 1.0, max * 20.0 + 10.0, max * 200.0 + 100.0}) {
        const QString text = Typed(candidate, v.GetInputKind());
        if (Refused(v, text))
            return text;
    }
    return {};
}

QString Right(const CWerte &v, const QString &own) {
    const double min = InShownUnit(v, v.GetMin()), max = InShownUnit(v, v.GetMax());
    QStringList candidates{own, Typed(min, v.GetInputKind()), Typed((min + max) / 2.0, v.GetInputKind()),
                           Typed(max, v.GetInputKind())};
    for (const QString &text : candidates)
        if (!text.isEmpty() && !Refused(v, text))
            return text;
    return {};
}

struct Outcome {
    QString page;
    int id = 0;
    bool messageShown = false, markedAtFirstTab = false, focusKept = false, markGone = false;
};

bool Red(QWidget *w) {
    return w->palette().color(QPalette::Base) == QColor(255, 0, 0);
}

// Every number field with limits on the page shown: above the maximum, Tab; the right value, Tab.
void ProbePage(PageTest &t, const QString &name, std::vector<Outcome> &out, std::set<QString> &seen) {
    orvui::COrvDialog *page = t.host->Shown();
    if (!page)
        return;
    auto *dialog = dynamic_cast<CVRQDialog *>(page);
    // a typed value may rebuild a part of the page
    std::vector<QPointer<QLineEdit>> edits;
    for (QLineEdit *line : page->findChildren<QLineEdit *>())
        edits.emplace_back(line);
    for (const QPointer<QLineEdit> &line : edits) {
        auto *edit = dynamic_cast<CParsedEdit *>(line.data());
        if (!edit)
            continue;
        CWerte *v = edit->GetValue();
        if (!v || !edit->isVisibleTo(page) || !edit->isEnabled() || edit->isReadOnly() ||
            !(edit->focusPolicy() & Qt::TabFocus) || !IsNumberKind(v->GetInputKind()) ||
            v->GetRangeMessageId() == 0 || (v->GetMin() == v->GetMax() && v->GetFlags() == 0) ||
            v->GetState() == WS_ERGEBNIS)
            continue;
        const QString key = QString::fromLatin1(page->metaObject()->className()) + QLatin1Char(' ') + name +
                            QLatin1Char(' ') + QString::number(GetDlgCtrlID(edit));
        if (!seen.insert(key).second)
            continue;
        const QString own = edit->text();
        const QString wrong = TooLarge(*v), right = Right(*v, own);
        if (wrong.isEmpty() || right.isEmpty())
            continue;
        Outcome o;
        o.page = name;
        o.id = GetDlgCtrlID(edit);
        Focus(edit);
        edit->selectAll();
        TypeKeys(edit, wrong);
        QTest::keyClick(edit, Qt::Key_Tab);
        Pump();
        if (!line)
            continue;
        o.focusKept = edit->hasFocus();
        o.markedAtFirstTab = Red(edit);
        o.messageShown = dialog && dialog->GetPrompt() && dialog->GetPrompt()->GetKind() == 1 &&
                         !dialog->GetPrompt()->GetText().IsEmpty();
        // take the focus back, type the right value, leave it
        Focus(edit);
        edit->selectAll();
        TypeKeys(edit, right);
        QTest::keyClick(edit, Qt::Key_Tab);
        Pump();
        if (!line)
            continue;
        o.markGone = !Red(edit);
        out.push_back(o);
    }
}

// Every item of the tree, named by its object's text and its own: a page item's text (say
// "Einzelwiderstände") recurs under several objects, and each opens its own object's page.
std::vector<Outcome> ProbeAllPages(PageTest &t) {
    std::vector<Outcome> out;
    std::set<QString> seen;
    VisitEveryTreeItem(*t.host, [&](const QString &, const QString &name) { ProbePage(t, name, out, seen); });
    return out;
}

// The fuel table is loaded with the project, as the program loads it at its start.
struct FuelTable {
    ~FuelTable() { ClearFuelTable(); }
};

// The pages of the projects below with number fields bound to limits (the others hold texts,
// choices, read-only values or values without limits only), and how many of those fields each
// shows at least.
const std::map<QString, int> kSinglePages = {
    {Qt8("Grunddaten der Berechnung"), 3}, {Qt8("Feuerstätte"), 7},
    {Qt8("Verbindungsstück"), 1},          {Qt8("Geometrische Eingaben"), 6},
    {Qt8("Einzelwiderstände"), 5},         {Qt8("Abgasanlage senkrecht (1)"), 1},
    {Qt8("Abgasanlage senkrecht (2)"), 1}, {Qt8("Mündung"), 4},
};
const std::map<QString, int> kMultiplePages = {
    {Qt8("Grunddaten der Berechnung"), 3}, {Qt8("Aufstellraum"), 1},
    {Qt8("Feuerstätte (1.1)"), 8},         {Qt8("Feuerstätte (2.1)"), 8},
    {Qt8("Verbindungsstück (1.1)"), 1},    {Qt8("Verbindungsstück (2.1)"), 1},
    {Qt8("Geometrische Eingaben"), 5},     {Qt8("Einzelwiderstände"), 5},
    {Qt8("Abgasanlage senkrecht (1)"), 1}, {Qt8("Mündung"), 4},
};

void Report(const std::vector<Outcome> &outcomes, const std::map<QString, int> &pages) {
    std::map<QString, int> probed;
    for (const Outcome &o : outcomes)
        ++probed[o.page];
    for (const auto &[page, fields] : pages)
        EXPECT_GE(probed[page], fields) << page.toStdString();
    for (const Outcome &o : outcomes) {
        SCOPED_TRACE(o.page.toStdString() + " field " + std::to_string(o.id));
        EXPECT_TRUE(o.messageShown);
        EXPECT_TRUE(o.markedAtFirstTab);
        EXPECT_TRUE(o.focusKept);
        EXPECT_TRUE(o.markGone);
    }
}

} // namespace

TEST(RangeMarks, EveryNumberFieldOfTheSingleOccupancyPagesShowsItsRangeAtTheFirstTab) {
    FuelTable fuels;
    PageTest t("[Global]\r\n[Datenbank]\r\nAnzeige_W=1\r\n",
               [](COrvalinDoc &) { theDatenbank.BRST->LoadFuelTable(0); });
    Report(ProbeAllPages(t), kSinglePages);
}

TEST(RangeMarks, EveryNumberFieldOfTheMultipleOccupancyPagesShowsItsRangeAtTheFirstTab) {
    FuelTable fuels;
    PageTest t("[Global]\r\n[Datenbank]\r\nAnzeige_W=1\r\n", [](COrvalinDoc &doc) {
        theDatenbank.BRST->LoadFuelTable(0);
        TwoOccupanciesOfOneAppliance(doc);
    });
    Report(ProbeAllPages(t), kMultiplePages);
}

// The nominal heat output's largest value is 99999 kW: typed, it is taken without a mark; one
// more is refused at the first Tab with the range and the mark.
TEST(RangeMarks, TheHeatOutputTakesItsMaximumAndMarksTheNextValue) {
    FuelTable fuels;
    PageTest t("[Global]\r\n[Datenbank]\r\nAnzeige_W=1\r\n",
               [](COrvalinDoc &) { theDatenbank.BRST->LoadFuelTable(0); });
    auto *page = t.host->Open<CVRQDialog>(t.doc.Waerme().GetAtOrNull(0));
    ASSERT_NE(page, nullptr);
    auto *edit = Item<CParsedEdit>(page, 1035);
    ASSERT_NE(edit, nullptr);
    const struct {
        const char *typed;
        bool refused;
    } cases[] = {{"99999", false}, {"100000", true}, {"24", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        Focus(edit);
        edit->selectAll();
        TypeKeys(edit, QString::fromLatin1(c.typed));
        QTest::keyClick(edit, Qt::Key_Tab);
        Pump();
        EXPECT_EQ(edit->hasFocus(), c.refused);
        EXPECT_EQ(Red(edit), c.refused);
        EXPECT_EQ(page->GetPrompt()->GetKind() == 1, c.refused);
        if (c.refused)
            EXPECT_EQ(ToQString(page->GetPrompt()->GetText()).simplified().toStdString(),
                      std::string("Nennwärmeleistung: 0.5 <= Qn <=99999.0 kW"));
        else
            EXPECT_EQ(edit->text(), QString::fromLatin1(c.typed));
    }
}

// The pages a project gets from its extra components: a heat exchanger, an additional-air
// device, an exhaust-air connection and a supply-air head.
TEST(RangeMarks, EveryNumberFieldOfTheComponentPagesShowsItsRangeAtTheFirstTab) {
    FuelTable fuels;
    PageTest t("[Global]\r\n[Datenbank]\r\nAnzeige_W=1\r\n", [](COrvalinDoc &doc) {
        theDatenbank.BRST->LoadFuelTable(0);
        GiveEveryExtraComponent(doc);
    });
    Report(ProbeAllPages(t), {{Qt8("Nebenluftvorrichtung"), 3},
                              {Qt8("Wärmetauscher"), 4},
                              {Qt8("Abluftöffnung"), 4},
                              {Qt8("Einzelwiderstände Abluftöffnung"), 1},
                              {Qt8("Verbindungsstück (2)"), 1}});
}
