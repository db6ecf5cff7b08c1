// The report engine on the two-page sample: the page layer with its conditions and values,
// table rows that do not fit, rows taller than a page, the table's end, the program's drawings
// and page numbers.

#include <gtest/gtest.h>

#include <QTextDocument>

#include "ReportTestSupport.h"
#include "platform/ini/CIniFile.h"
#include "platform/report/ReportText.h"
#include "support/QtTestApp.h"
#include "support/TestSupport.h"

using namespace orvtest;

namespace {

class CReportJobTest : public testing::Test {
protected:
    CReportJobTest() {
        EnsureQtApp();
        CReportLayout layout;
        std::string error;
        EXPECT_TRUE(CReportLayout::Parse(SampleLayout(), layout, &error)) << error;
        job.SetLayout(layout);
        job.DefineVariable("Titel", "Bericht");
        job.DefineVariable("Zahl", CReportValue::Number("3"));
        EXPECT_EQ(job.PrintStart(ReportDestination::Preview), CReportJob::kOk);
    }
    // A value row of the table.
    int Row(const std::string &name, const std::string &value) {
        job.DefineField("InfoFlag", CReportValue::Number("0"));
        job.DefineField("Bezeichnung", CString(name));
        job.DefineField("Wert1", CString(value));
        return job.PrintFields();
    }

    CReportJob job;
};

} // namespace

TEST_F(CReportJobTest, PageLayerFollowsFlagsNumbersAndTheLatestValues) {
    job.DefineVariable("Titel", "Entwurf");
    job.DefineVariable("Titel", "Bericht"); // a redefinition replaces
    job.DefineVariable("Zeige", CReportValue::Flag(false));
    ASSERT_EQ(job.Print(), CReportJob::kOk);
    job.DefineVariable("Zeige", CReportValue::Flag(true));
    job.DefineVariable("Zahl", CReportValue::Number("7.5"));
    ASSERT_EQ(job.Print(), CReportJob::kOk);
    job.DefineVariable("Verbergen", CReportValue::Flag(true));
    ASSERT_EQ(job.Print(), CReportJob::kOk);
    ASSERT_EQ(job.Pages().size(), 3u);

    const CReportPage &p1 = job.Pages()[0];
    EXPECT_EQ(Texts(p1), (std::vector<std::string>{"Bericht", "Zahl 3", "Seite 1"}));
    // the margins of [Layout] move every object: 10 mm from the left, 5 mm from the top
    const CReportItem *titel = FindText(p1, "Bericht");
    ASSERT_NE(titel, nullptr);
    EXPECT_DOUBLE_EQ(titel->x, 10.0);
    EXPECT_DOUBLE_EQ(titel->y, 5.0);
    EXPECT_TRUE(titel->style.bold);
    EXPECT_FALSE(FindText(p1, "Zahl 3")->style.bold);

    const CReportPage &p2 = job.Pages()[1];
    EXPECT_EQ(Texts(p2), (std::vector<std::string>{"Bericht", "nur mit Flag", "Zahl 7.5", "Seite 2"}));
    const CReportItem *zahl = FindText(p2, "Zahl 7.5");
    EXPECT_EQ(zahl->style.color, 0xFF0000u); // the number above 5 takes the red style
    EXPECT_TRUE(zahl->style.bold);
    EXPECT_EQ(FindText(job.Pages()[2], "nur mit Flag"), nullptr); // not Verbergen
}

TEST_F(CReportJobTest, ARowThatDoesNotFitIsReportedOnceAndLandsOnTheNextPage) {
    ASSERT_EQ(job.Print(), CReportJob::kOk);
    int didNotFit = 0;
    for (int i = 1; i <= 6; ++i) {
        int r = Row("Zeile " + std::to_string(i), std::to_string(i * 10));
        if (r == CReportJob::kDidNotFit) {
            ++didNotFit;
            ASSERT_EQ(job.Print(), CReportJob::kOk);
            r = Row("Zeile " + std::to_string(i), std::to_string(i * 10));
        }
        EXPECT_EQ(r, CReportJob::kOk) << i;
    }
    EXPECT_EQ(didNotFit, 1);
    ASSERT_EQ(job.Pages().size(), 2u);
    const CReportPage &p1 = job.Pages()[0];
    const CReportPage &p2 = job.Pages()[1];
    EXPECT_NE(FindText(p1, "Zeile 4"), nullptr);
    EXPECT_EQ(FindText(p1, "Zeile 5"), nullptr);
    // page 2 repeats the header; the fifth row follows it at the table's top (5 + 20 + 5 mm)
    ASSERT_NE(FindText(p2, "Bezeichnung"), nullptr);
    const CReportItem *fifth = FindText(p2, "Zeile 5");
    ASSERT_NE(fifth, nullptr);
    EXPECT_NEAR(fifth->y, 30.0 + 0.4, 1e-9);
    EXPECT_NE(FindText(p2, "50"), nullptr);
    EXPECT_NE(FindText(p2, "Seite 2"), nullptr);
    // the end of the table: the footer fits under the two rows of page 2
    EXPECT_EQ(job.PrintFieldsEnd(), CReportJob::kOk);
    const CReportItem *ende = FindText(job.Pages()[1], "Ende der Tabelle");
    ASSERT_NE(ende, nullptr);
    EXPECT_NEAR(ende->y, 30.0 + 16.0 + 0.4, 1e-9);
}

TEST_F(CReportJobTest, TheTablesEndWaitsForTheNextPageWhenItDoesNotFit) {
    ASSERT_EQ(job.Print(), CReportJob::kOk);
    for (int i = 1; i <= 4; ++i)
        ASSERT_EQ(Row("Zeile", "1"), CReportJob::kOk);
    // 5 + 4 * 8 = 37 mm of 40 used: the 6 mm footer waits
    EXPECT_EQ(job.PrintFieldsEnd(), CReportJob::kDidNotFit);
    EXPECT_EQ(FindText(job.Pages()[0], "Ende der Tabelle"), nullptr);
    ASSERT_EQ(job.Print(), CReportJob::kOk);
    EXPECT_EQ(job.PrintFieldsEnd(), CReportJob::kOk);
    EXPECT_NE(FindText(job.Pages()[1], "Ende der Tabelle"), nullptr);
}

TEST_F(CReportJobTest, RowsTallerThanAPageAreClippedOrSplitNeverDropped) {
    ASSERT_EQ(job.Print(), CReportJob::kOk);
    ASSERT_EQ(Row("erste", "1"), CReportJob::kOk);
    // a text row of many lines: it waits for a page of its own, and there it is clipped
    std::string lang;
    for (int i = 0; i < 40; ++i)
        lang += "Wort" + std::to_string(i) + " ";
    EXPECT_EQ(Row(lang, "2"), CReportJob::kDidNotFit);
    ASSERT_EQ(job.Print(), CReportJob::kOk);
    EXPECT_EQ(Row(lang, "2"), CReportJob::kOk);
    const CReportPage &p2 = job.Pages()[1];
    const CReportItem *tall = nullptr;
    for (const CReportItem &it : p2.items)
        if (it.kind == CReportItem::Text && !it.lines.empty() && it.lines[0].text.startsWith("Wort0"))
            tall = &it;
    ASSERT_NE(tall, nullptr);
    EXPECT_NEAR(tall->y + tall->h, 5.0 + 20.0 + 40.0, 1e-9); // ends at the table's bottom

    // a rich text of many paragraphs goes on over the next pages until all of it is placed
    QString html = "<p>";
    for (int i = 0; i < 30; ++i)
        html += QStringLiteral("Absatz %1 der Bemerkung.</p><p>").arg(i);
    html += "Schluss</p>";
    job.DefineField("InfoFlag", CReportValue::Number("9"));
    job.DefineField("Bemerkung", CReportValue::RichText(CString(html.toStdString())));
    ASSERT_EQ(job.Print(), CReportJob::kOk);
    int pages = 1;
    while (job.PrintFields() == CReportJob::kDidNotFit) {
        ASSERT_EQ(job.Print(), CReportJob::kOk);
        ASSERT_LT(++pages, 20);
    }
    EXPECT_GE(pages, 2);
    QString all;
    for (const CReportPage &page : job.Pages())
        for (const CReportItem &it : page.items)
            if (it.kind == CReportItem::RichText)
                for (const report::RichParagraph &p : report::RichTextRuns(*it.document, it.from, it.to))
                    for (const report::RichRun &r : p.runs)
                        all += r.text + QLatin1Char('|');
    for (int i = 0; i < 30; ++i)
        EXPECT_TRUE(all.contains(QStringLiteral("Absatz %1 der Bemerkung.|").arg(i))) << i;
    EXPECT_TRUE(all.endsWith(QStringLiteral("Schluss|")));
    EXPECT_EQ(all.count(QStringLiteral("Absatz 7 ")), 1); // no part twice

    // a waiting row followed by other fields goes first: nothing is lost
    CReportJob second;
    second.SetLayout(job.Layout());
    second.PrintStart(ReportDestination::Preview);
    second.Print();
    second.DefineField("InfoFlag", CReportValue::Number("9"));
    second.DefineField("Bemerkung", CReportValue::RichText(CString(html.toStdString())));
    EXPECT_EQ(second.PrintFields(), CReportJob::kDidNotFit);
    second.Print();
    second.DefineField("InfoFlag", CReportValue::Number("1"));
    second.DefineField("Info1", "danach");
    while (second.PrintFields() == CReportJob::kDidNotFit)
        ASSERT_EQ(second.Print(), CReportJob::kOk);
    EXPECT_NE(FindText(second.Pages().back(), "danach"), nullptr);
}

// A rich-text row between the room a page has left and a whole table: after a row it waits
// for the next page and lands there whole under the header; as the first row of a page it
// is split below the header, never cut off at the table's end.
TEST_F(CReportJobTest, ARichRowTallerThanTheRoomBelowTheHeaderIsNeverCutOff) {
    const double tableBottom = 5.0 + 20.0 + 40.0;
    // paragraphs until the row (its text and 2 * 0.4 mm padding) is taller than low
    const auto richRow = [this](double low, double high) {
        QString html = "<p>Absatz 0</p>";
        for (int n = 1; n < 200; ++n) {
            const double h = report::RichTextHeight(*report::MakeRichText(
                                 CString(html.toStdString()), job.Layout().Style(""), 80.0 - 1.6)) +
                             0.8;
            if (h > low) {
                EXPECT_LE(h, high) << "no paragraph count gives a row between " << low << " and " << high;
                return std::make_pair(html, n);
            }
            html += QStringLiteral("<p>Absatz %1</p>").arg(n);
        }
        ADD_FAILURE() << "no row taller than " << low;
        return std::make_pair(html, 0);
    };
    const auto placed = [tableBottom](const CReportPage &page) {
        QStringList texts;
        for (const CReportItem &it : page.items)
            if (it.kind == CReportItem::RichText) {
                EXPECT_LE(it.y + it.h, tableBottom + 1e-9);
                for (const report::RichParagraph &p : report::RichTextRuns(*it.document, it.from, it.to))
                    for (const report::RichRun &r : p.runs)
                        texts << r.text;
            }
        return texts;
    };
    const auto all = [](int n) {
        QStringList texts;
        for (int i = 0; i < n; ++i)
            texts << QStringLiteral("Absatz %1").arg(i);
        return texts;
    };

    // after a row of 8 mm below the 5 mm header 27 mm are left; the row needs more, and fits
    // a page with its header (35 mm)
    {
        const auto [html, n] = richRow(27.5, 35.0);
        ASSERT_EQ(job.Print(), CReportJob::kOk);
        ASSERT_EQ(Row("erste", "1"), CReportJob::kOk);
        job.DefineField("InfoFlag", CReportValue::Number("9"));
        job.DefineField("Bemerkung", CReportValue::RichText(CString(html.toStdString())));
        EXPECT_EQ(job.PrintFields(), CReportJob::kDidNotFit);
        ASSERT_EQ(job.Print(), CReportJob::kOk);
        EXPECT_EQ(job.PrintFields(), CReportJob::kOk);
        ASSERT_EQ(job.Pages().size(), 2u);
        EXPECT_TRUE(placed(job.Pages()[0]).isEmpty());
        EXPECT_EQ(placed(job.Pages()[1]), all(n)) << "whole on the next page";
        ASSERT_NE(FindText(job.Pages()[1], "Bezeichnung"), nullptr);
        for (const CReportItem &it : job.Pages()[1].items) {
            if (it.kind == CReportItem::RichText) {
                EXPECT_NEAR(it.y, 30.0 + 0.4, 1e-9) << "right under the header";
            }
        }
    }
    // the first row of a page: below the header 35 mm are left, the row needs more but no
    // more than the table's 40 mm
    {
        CReportJob second;
        second.SetLayout(job.Layout());
        ASSERT_EQ(second.PrintStart(ReportDestination::Preview), CReportJob::kOk);
        const auto [html, n] = richRow(35.5, 40.0);
        ASSERT_EQ(second.Print(), CReportJob::kOk);
        second.DefineField("InfoFlag", CReportValue::Number("9"));
        second.DefineField("Bemerkung", CReportValue::RichText(CString(html.toStdString())));
        int pages = 1;
        while (second.PrintFields() == CReportJob::kDidNotFit) {
            ASSERT_EQ(second.Print(), CReportJob::kOk);
            ASSERT_LT(++pages, 5);
        }
        QStringList texts;
        for (const CReportPage &page : second.Pages())
            texts << placed(page);
        EXPECT_EQ(texts, all(n)) << "every paragraph once, none cut off";
        EXPECT_EQ(second.Pages().size(), 2u);
    }
}

TEST_F(CReportJobTest, RowsTakeTheirDefinitionAndStyleFromTheFields) {
    ASSERT_EQ(job.Print(), CReportJob::kOk);
    job.DefineField("InfoFlag", CReportValue::Number("1"));
    job.DefineField("Info1", "normal");
    ASSERT_EQ(job.PrintFields(), CReportJob::kOk);
    job.DefineField("Info1", "wichtig");
    job.DefineField("Wichtig", CReportValue::Flag(true));
    ASSERT_EQ(job.PrintFields(), CReportJob::kOk);
    job.DefineField("InfoFlag", CReportValue::Number("5")); // no row definition: nothing
    ASSERT_EQ(job.PrintFields(), CReportJob::kOk);
    const CReportPage &p = job.Pages()[0];
    ASSERT_NE(FindText(p, "normal"), nullptr);
    EXPECT_EQ(FindText(p, "normal")->style.color, 0u);
    ASSERT_NE(FindText(p, "wichtig"), nullptr);
    EXPECT_EQ(FindText(p, "wichtig")->style.color, 0xFF0000u);
    // information rows have no cell frames; value rows have two
    int frames = 0;
    for (const CReportItem &it : p.items)
        frames += it.kind == CReportItem::Frame;
    EXPECT_EQ(frames, 0);
    ASSERT_EQ(Row("a", "1"), CReportJob::kOk);
    frames = 0;
    for (const CReportItem &it : job.Pages()[0].items)
        frames += it.kind == CReportItem::Frame;
    EXPECT_EQ(frames, 2);
}

TEST_F(CReportJobTest, TheProgramDrawsNamedObjectsIntoTheirRectangleWithThePageNumber) {
    struct Call {
        std::string name;
        bool pre;
        CRect rect;
        int page, current;
    };
    std::vector<Call> calls;
    job.SetDrawHandler([&](const CReportDrawRequest &r) {
        calls.push_back({r.name, r.preDraw, r.rect, r.page, job.CurrentPage()});
        if (r.preDraw) {
            CRecordingDC rec(r.paint.GetPainter());
            rec.FillSolidRect(r.rect, RGB(0, 0, 255));
            EXPECT_EQ(rec.calls.size(), 1u);
        }
        return 0;
    });
    ASSERT_EQ(job.Print(), CReportJob::kOk);
    ASSERT_EQ(job.Print(), CReportJob::kOk);
    EXPECT_TRUE(calls.empty());                   // drawn when painted, not when laid out
    const QImage page2 = job.PageImage(1, 254.0); // 10 dots per mm
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].name, "Skizze");
    EXPECT_TRUE(calls[0].pre);
    EXPECT_FALSE(calls[1].pre);
    // the object at 60,0 (20 x 10 mm) moved by the margins: 70,5 to 90,15 mm
    EXPECT_EQ(calls[0].rect, CRect(700, 50, 900, 150));
    EXPECT_EQ(calls[0].page, 2);
    EXPECT_EQ(calls[0].current, 2);
    EXPECT_EQ(job.CurrentPage(), 2);
    EXPECT_EQ(page2.pixelColor(800, 100), QColor(0, 0, 255));
    EXPECT_EQ(page2.pixelColor(650, 100), QColor(255, 255, 255));
    // a drawing variable of that name draws instead of the program
    CReportLayout withSource = job.Layout();
    withSource.objects[3].source = "SkizzeMETA";
    CReportJob other;
    other.SetLayout(withSource);
    other.PrintStart(ReportDestination::Preview);
    other.DefineVariable("SkizzeMETA", CReportValue::Drawing([](CDC &dc, const CRect &rect) {
                             dc.FillSolidRect(rect, RGB(0, 255, 0));
                         }));
    other.Print();
    EXPECT_EQ(other.PageImage(0, 254.0).pixelColor(800, 100), QColor(0, 255, 0));
}

TEST_F(CReportJobTest, CallsOutOfOrderAnswerErrors) {
    CReportJob empty;
    EXPECT_EQ(empty.PrintStart(ReportDestination::Preview), CReportJob::kErrNoLayout);
    EXPECT_EQ(empty.Print(), CReportJob::kErrNotStarted);
    EXPECT_EQ(empty.PrintFields(), CReportJob::kErrNotStarted);
    EXPECT_EQ(empty.PrintEnd(), CReportJob::kErrNotStarted);
    // a page without a table: no row can go anywhere
    CReportLayout noTable = job.Layout();
    noTable.tables.clear();
    CReportJob plain;
    plain.SetLayout(noTable);
    plain.PrintStart(ReportDestination::Preview);
    EXPECT_EQ(plain.PrintFields(), CReportJob::kErrNoTable);
    EXPECT_EQ(plain.Pages().size(), 1u);
    EXPECT_EQ(plain.PrintFieldsEnd(), CReportJob::kOk);
    CString error;
    CReportJob missing;
    EXPECT_FALSE(missing.Open("/nonexistent/orv1.LST", &error));
    EXPECT_NE(error.Find("orv1.LST"), -1);
}

// An address put together from parts: with SkipEmptyParts an empty part takes the separator in
// front of it along, a value is taken without its surrounding blanks, other texts ("Datum:",
// a bracket) always print, and a text without the key keeps every separator.
TEST(CReportJobPartsTest, EmptyPartsLeaveNoSeparatorsBehind) {
    EnsureQtApp();
    const char *layout = R"([Layout]
PageWidth=200
PageHeight=100

[Object Adresse]
Kind=Text
Rect=0,0,200,20
Wrap=0
SkipEmptyParts=1
Text="{A}, {B} - {C}, {D}\nKopf: {A}  Datum: {B}, {C}\n({D}) {A}"

[Object Roh]
Kind=Text
Rect=0,20,200,5
Wrap=0
Text="{A}, {B}, {C}"
)";
    const struct {
        const char *a, *b, *c, *d;
        std::vector<std::string> lines;
        std::string raw;
    } cases[] = {
        {"Anna",
         "Weg 1",
         "12345 Ort",
         "DE",
         {"Anna, Weg 1 - 12345 Ort, DE", "Kopf: Anna  Datum: Weg 1, 12345 Ort", "(DE) Anna"},
         "Anna, Weg 1, 12345 Ort"},
        {"", "", "", "", {"", "Kopf:   Datum:", "()"}, ", ,"},
        {"", "Weg 1", " ", "DE", {"Weg 1, DE", "Kopf:   Datum: Weg 1", "(DE)"}, ", Weg 1,"},
        {"Anna",
         "",
         "12345 Ort ",
         "",
         {"Anna - 12345 Ort", "Kopf: Anna  Datum: 12345 Ort", "() Anna"},
         "Anna, , 12345 Ort"},
        {" Anna ", "Weg 1", "", "", {"Anna, Weg 1", "Kopf: Anna  Datum: Weg 1", "() Anna"}, "Anna , Weg 1,"},
    };
    CReportLayout l;
    std::string error;
    ASSERT_TRUE(CReportLayout::Parse(layout, l, &error)) << error;
    for (const auto &c : cases) {
        CReportJob job;
        job.SetLayout(l);
        ASSERT_EQ(job.PrintStart(ReportDestination::Preview), CReportJob::kOk);
        job.DefineVariable("A", c.a);
        job.DefineVariable("B", c.b);
        job.DefineVariable("C", c.c);
        job.DefineVariable("D", c.d);
        ASSERT_EQ(job.Print(), CReportJob::kOk);
        const CReportPage &page = job.Pages().back();
        ASSERT_EQ(page.items.size(), 2u);
        std::vector<std::string> lines;
        for (const CReportTextLine &line : page.items[0].lines)
            lines.push_back(line.text.trimmed().toStdString());
        EXPECT_EQ(lines, c.lines) << c.a << "|" << c.b << "|" << c.c << "|" << c.d;
        ASSERT_EQ(page.items[1].lines.size(), 1u);
        EXPECT_EQ(page.items[1].lines[0].text.trimmed().toStdString(), c.raw);
    }
}

// A value or a unit wider than its cell is set smaller rather than broken between its digits;
// a text with blanks still breaks at its blanks, and a word too long even at two thirds of the
// size breaks at its characters, so nothing is lost.
TEST(CReportJobPartsTest, AWordWiderThanItsCellIsSetSmallerBeforeItBreaks) {
    EnsureQtApp();
    const char *layout = R"([Layout]
PageWidth=100
PageHeight=100
FontSize=9

[Table T]
Rect=0,0,100,90

[Row T.Wert]
Kind=Data
Cell1=0|19|{A}
Cell2=19|40|{B}
Cell3=59|12|{C}
)";
    CReportLayout l;
    std::string error;
    ASSERT_TRUE(CReportLayout::Parse(layout, l, &error)) << error;
    CReportJob job;
    job.SetLayout(l);
    ASSERT_EQ(job.PrintStart(ReportDestination::Preview), CReportJob::kOk);
    job.DefineField("A", CString("13305.5988")); // at 9 pt 19.2 mm, the cell holds 17.4 mm
    job.DefineField("B", CString("Druckänderung durch Geschwind.änderung"));
    job.DefineField("C", CString("123456789012345678901234567890"));
    ASSERT_EQ(job.PrintFields(), CReportJob::kOk);
    const CReportPage &page = job.Pages().back();
    std::vector<const CReportItem *> cells;
    for (const CReportItem &it : page.items)
        if (it.kind == CReportItem::Text)
            cells.push_back(&it);
    ASSERT_EQ(cells.size(), 3u);
    ASSERT_EQ(cells[0]->lines.size(), 1u);
    EXPECT_EQ(cells[0]->lines[0].text, QStringLiteral("13305.5988"));
    EXPECT_LT(cells[0]->style.size, 9.0);
    EXPECT_GE(cells[0]->style.size, 6.0);
    EXPECT_LE(cells[0]->lines[0].width, cells[0]->w + 1e-6);
    EXPECT_EQ(cells[1]->lines.size(), 2u);
    EXPECT_DOUBLE_EQ(cells[1]->style.size, 9.0);
    QString whole;
    for (const CReportTextLine &line : cells[2]->lines)
        whole += line.text;
    EXPECT_GT(cells[2]->lines.size(), 1u);
    EXPECT_EQ(whole, QStringLiteral("123456789012345678901234567890"));
    EXPECT_DOUBLE_EQ(cells[2]->style.size, 9.0);
}
