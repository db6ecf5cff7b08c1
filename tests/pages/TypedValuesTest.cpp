// A value the user types is his: on every page of the shipped examples (and of the single one
// made room-sealed with a separate combustion-air pipe), each number field typed as the user
// types it and left with Tab shows no program mark ("*") and holds the state of an entered value.
// What is typed is the field's own number where that is not 0 and in range, else a number in
// its range (a 0 typed may ask the program for its value, as an efficiency of 0 does).

#include <gtest/gtest.h>

#include <QPointer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "PageTestSupport.h"
#include "model/CAufBauE.h"
#include "platform/qt/QtText.h"
#include "uilib/CParsedEdit.h"
#include "values/BrstTabelle.h"
#include "values/CBrstTable.h"
#include "values/CDatenbank.h"
#include "values/CMEinheitListe.h"
#include "values/DecimalSeparator.h"

using namespace orvtest;

// a namespace of its own: the test files of this folder are built as one unit
namespace typedvalues {

// A number the value takes without a range message, not 0.
bool Fits(const CWerte &v, const QString &text) {
    std::unique_ptr<CWerte> probe = v.Clone();
    probe->SetText(FromQString(text));
    const auto *d = dynamic_cast<const CWDouble *>(probe.get());
    return d && d->GetValue() != 0.0 && std::isfinite(d->GetValue()) && probe->CheckRange().IsEmpty();
}

// What the user types into the field: the number it shows, else one of its range.
QString ToType(const CWerte &v, const QString &shown) {
    QString own = shown;
    own.remove(QLatin1Char('*'));
    own.replace(QLatin1Char(','), QLatin1Char('.'));
    const double min = InShownUnit(v, v.GetMin()), max = InShownUnit(v, v.GetMax());
    const bool limits = v.GetMin() != v.GetMax();
    QStringList candidates{own.trimmed()};
    if (limits)
        candidates << Typed((min + max) / 2.0, v.GetInputKind()) << Typed(max, v.GetInputKind())
                   << Typed(min, v.GetInputKind());
    else
        candidates << QStringLiteral("1");
    for (const QString &text : candidates)
        if (!text.isEmpty() && Fits(v, text))
            return text;
    return {};
}

struct Typing {
    QString page;
    int id = 0;
    QString typed, shownAfter;
    short state = 0;
};

// Every number field of the page shown, typed and left with Tab.
void TypeIntoPage(MasterHost &host, const QString &name, std::vector<Typing> &out, std::set<QString> &seen) {
    orvui::COrvDialog *page = host.Shown();
    if (!page)
        return;
    std::vector<QPointer<QLineEdit>> edits;
    for (QLineEdit *line : page->findChildren<QLineEdit *>())
        edits.emplace_back(line);
    for (const QPointer<QLineEdit> &line : edits) {
        auto *edit = dynamic_cast<CParsedEdit *>(line.data());
        if (!edit)
            continue;
        CWerte *v = edit->GetValue();
        if (!v || !dynamic_cast<CWDouble *>(v) || !edit->isVisibleTo(page) || !edit->isEnabled() ||
            edit->isReadOnly() || !(edit->focusPolicy() & Qt::TabFocus) || !IsNumberKind(v->GetInputKind()) ||
            v->GetState() == WS_ERGEBNIS)
            continue;
        const QString key = name + QLatin1Char(' ') + QString::number(GetDlgCtrlID(edit));
        if (!seen.insert(key).second)
            continue;
        const QString text = ToType(*v, edit->text());
        if (text.isEmpty())
            continue;
        Focus(edit);
        edit->selectAll();
        // typed as the user types it: with the decimal separator of the desktop
        QString keys = text;
        keys.replace(QLatin1Char('.'), QChar::fromLatin1(GetDecimalSeparator()[0]));
        TypeKeys(edit, keys);
        QTest::keyClick(edit, Qt::Key_Tab);
        Pump();
        if (!line)
            continue;
        out.push_back({name, GetDlgCtrlID(edit), keys, edit->text(), edit->GetValue()->GetState()});
    }
}

std::vector<Typing> TypeIntoEveryPage(MasterHost &host) {
    std::vector<Typing> out;
    std::set<QString> seen;
    VisitEveryTreeItem(host, [&](const QString &object, const QString &name) {
        TypeIntoPage(host, object.isEmpty() ? name : object + QStringLiteral(" / ") + name, out, seen);
    });
    return out;
}

TEST(TypedValues, ATypedNumberCarriesNoProgramMarkOnAnyPage) {
    const struct {
        const char *name;
        const char *file;
        bool separatePipe;
        const char *mustProbe; // a page whose fields must be among those typed
    } projects[] = {
        {"Einzelbelegung", "Einzelbelegung-Gaskessel.ov1", false, "Feuerstätte"},
        {"Mehrfachbelegung", "Mehrfachbelegung-3-Feuerstaetten.ov3", false, "Feuerstätte (1.1)"},
        {"separate Verbrennungsluftleitung", "Einzelbelegung-Gaskessel.ov1", true,
         "Verbindungsstück / Verbrennungsluftleitung"},
    };
    for (const auto &p : projects) {
        SCOPED_TRACE(p.name);
        DialogTestEnv dialogs(WithDatabaseAccepted("[Global]\r\n"));
        orvui::RegisterInputPages();
        COrvalinDoc doc;
        theApp.SetActiveDocument(&doc);
        theDatenbank.BRST->LoadFuelTable(0);
        ASSERT_TRUE(doc.OnOpenDocument(ExampleFile(p.file).c_str()));
        if (p.separatePipe)
            TakeMakeUp(doc, [](CAufBauE &a) {
                a.m_Zuluft.SetValue(1);
                a.m_Config.SetValue(0x20001000);
            });
        std::vector<Typing> typed;
        {
            MasterHost host(doc);
            typed = TypeIntoEveryPage(host);
        }
        bool probed = false;
        for (const Typing &t : typed) {
            probed = probed || t.page == Qt8(p.mustProbe);
            SCOPED_TRACE(t.page.toStdString() + " field " + std::to_string(t.id) + " typed " +
                         t.typed.toStdString());
            EXPECT_FALSE(t.shownAfter.endsWith(QLatin1Char('*'))) << t.shownAfter.toStdString();
            EXPECT_EQ(t.state, WS_EINGABE);
        }
        EXPECT_TRUE(probed) << p.mustProbe;
        EXPECT_GE(typed.size(), 20u);
        theApp.SetActiveDocument(nullptr);
        ClearFuelTable();
    }
}

} // namespace typedvalues
