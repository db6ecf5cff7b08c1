// The rich-text reader: formats, paragraphs, table rows and code-page characters of a small
// sample, and damaged texts that must give what can be read without a crash.
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <string>

#include "ResultsTestSupport.h"
#include "calc/results/CRtfReader.h"
#include "calc/results/RtfTextDocument.h"

namespace {

// A blank that ends a control word is not text: of the two after \b0 the first is used up and the
// second stays, which gives the run " in ". The generator group is marked \* and must leave no
// trace in the text.
const char *const kSample = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                            "{\\colortbl ;\\red255\\green0\\blue0;}"
                            "{\\*\\generator Hidden 1.0;}\n"
                            "\\pard\\qc\\b Gr\\'f6\\'dfen\\b0  in \\cf1 Pa\\cf0\\par\n"
                            "\\pard Zeile\\line zwei\\tab Ende\\par\n"
                            "\\trowd\\cellx1500\\cellx3000 T\\'fcr\\cell {\\i 12,5}\\cell\\row\n"
                            "\\trowd\\cellx1500\\cellx3000 Tw\\cell 80\\cell\\row\n"
                            "\\pard \\u8364?\\'20Euro\\par}";

} // namespace

TEST(CRtfReader, SampleWithFormatsParagraphsAndARow) {
    const CRtfDocument doc = CRtfReader::Read(kSample);
    // Two paragraphs, two table rows and a last paragraph. The check stops the test on failure
    // because the indices below would otherwise run past the end.
    ASSERT_EQ(doc.blocks.size(), 5u);
    const CRtfParagraph &p0 = doc.blocks[0].paragraph;
    EXPECT_EQ(p0.align, CRtfParagraph::Centre);
    ASSERT_EQ(p0.runs.size(), 3u);
    EXPECT_EQ(p0.runs[0].text, "Größen");
    EXPECT_TRUE(p0.runs[0].bold);
    EXPECT_EQ(p0.runs[1].text, " in ");
    EXPECT_FALSE(p0.runs[1].bold);
    EXPECT_EQ(p0.runs[2].text, "Pa");
    // \cf1 is the entry after the empty first one of the colour table; its red of 255 sits in the
    // lowest byte.
    EXPECT_EQ(p0.runs[2].colour, 0x0000FF);
    EXPECT_EQ(doc.blocks[1].paragraph.PlainText(), "Zeile\nzwei\tEnde");
    EXPECT_EQ(doc.blocks[1].paragraph.align, CRtfParagraph::Left) << "\\pard resets the alignment";
    ASSERT_TRUE(doc.blocks[2].isRow);
    const CRtfRow &row = doc.blocks[2].row;
    ASSERT_EQ(row.cells.size(), 2u);
    EXPECT_EQ(row.cellRight, (std::vector<int>{1500, 3000}));
    EXPECT_EQ(row.cells[0].paragraphs[0].PlainText(), "Tür");
    EXPECT_TRUE(row.cells[1].paragraphs[0].runs[0].italic);
    EXPECT_EQ(doc.blocks[4].paragraph.PlainText(), "€ Euro") << "the stand-in after \\u is skipped";
    // In the plain text each cell ends with a tab, the last one too, and each row or paragraph
    // with a line break.
    EXPECT_EQ(doc.PlainText(), "Größen in Pa\nZeile\nzwei\tEnde\nTür\t12,5\t\nTw\t80\t\n€ Euro\n");
}

TEST(CRtfReader, SampleIntoATextDocumentWithOneTable) {
    orvtest::EnsureQtApp();
    QTextDocument td;
    RtfToTextDocument(kSample, td);
    const QString text = td.toPlainText();
    EXPECT_TRUE(text.startsWith(QString::fromUtf8("Größen in Pa\nZeile\nzwei\tEnde"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("€ Euro")));
    QTextCursor c(&td);
    EXPECT_EQ(c.block().blockFormat().alignment(), Qt::AlignHCenter);
    // The character format is that of the character before the cursor, so the cursor has to move
    // into the bold word first.
    c.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor, 2);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    QTextTable *table = nullptr;
    // currentTable() is null outside a table, so the walk ends at the first block that lies in
    // one.
    for (QTextBlock b = td.begin(); b.isValid() && !table; b = b.next())
        table = QTextCursor(b).currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2) << "rows with the same cells make one table";
    EXPECT_EQ(table->columns(), 2);
    EXPECT_EQ(table->cellAt(0, 0).firstCursorPosition().block().text(), QString::fromUtf8("Tür"));
    EXPECT_EQ(table->cellAt(1, 1).firstCursorPosition().block().text(), "80");
}

TEST(CRtfReader, DamagedTextGivesWhatCanBeRead) {
    orvtest::EnsureQtApp();
    // Nearly all of these groups stay open at the end, and a reader that called itself for each
    // one could run out of stack.
    const std::string deep = std::string(100000, '{') + "tief" + std::string(3, '}');
    // A text that breaks off still closes its last paragraph or row. A \bin count beyond the end
    // swallows the rest, so not even an empty paragraph remains.
    struct Case {
        std::string rtf;
        std::string plain;
    } cases[] = {
        {"", ""},
        {"{\\rtf1 abgeschnit", "abgeschnit\n"},
        {"{\\rtf1 {\\b fett} }}}}} weiter\\par", "fett  weiter\n"},
        {"{\\rtf1 kaputt\\'g1\\'4 x\\", "kaputtg14 x\n"}, // a broken escape shows nothing
        {"{\\rtf1 \\trowd\\cellx100 a\\cell b", "a\tb\t\n"},
        {"{\\rtf1 \\bin999999999 zu lang", ""},
        {"{\\rtf1 \\fs99999999999999999999 gross\\u-99999999999 \\cf9999 x}", "gross\xEF\xBF\xBD\n"},
        {deep, "tief\n"},
        {"\\" + std::string(1000, 'a') + "1 text", "text\n"},
    };
    for (const Case &c : cases) {
        const CRtfDocument doc = CRtfReader::Read(c.rtf);
        // Only the start of the text is shown on failure, as one case is over 100000 characters
        // long.
        EXPECT_EQ(doc.PlainText(), c.plain) << c.rtf.substr(0, 60);
        QTextDocument td;
        FillTextDocument(doc, td); // never throws, never crashes
    }
    // more cells than a row may have: the rest joins the last cell
    std::string wide = "{\\rtf1\\trowd ";
    for (int i = 0; i < 100; ++i)
        wide += "z\\cell ";
    const CRtfDocument doc = CRtfReader::Read(wide + "\\row}");
    ASSERT_EQ(doc.blocks.size(), 1u);
    EXPECT_EQ(doc.blocks[0].row.cells.size(), static_cast<size_t>(CRtfReader::kMaxCells));
    // With a limit of n, the first n - 1 cells take one paragraph each and the last takes the
    // other 100 - (n - 1).
    EXPECT_EQ(doc.blocks[0].row.cells.back().paragraphs.size(), 100u - CRtfReader::kMaxCells + 1);
}
