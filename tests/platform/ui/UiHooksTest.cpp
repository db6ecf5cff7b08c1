/*
 * Checks that message boxes, beeps, posted commands, quits and clipboard reads go through
 * whichever hooks object is installed. Each test declares its hooks before the CScopedUiHooks that
 * installs them, so the scope is destroyed first.
 */
#include <gtest/gtest.h>

#include "platform/ui/UiHooks.h"

namespace {

TEST(UiHooksTest, RecordingHooksAnswerFromTheQueueThenWithTheDefaultButton) {
    CRecordingUiHooks rec;
    CScopedUiHooks scope(&rec);
    // Yes is the default button of the first box, so IDNO can only come from this queue; the next
    // two boxes find it empty.
    rec.answers = {IDNO};
    EXPECT_EQ(AfxMessageBox("Speichern?", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(AfxMessageBox("Weiter?", MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(AfxMessageBox("Abbrechen?", MB_OKCANCEL), IDOK);
    MessageBeep();
    Ui().PostCommand(40005);
    PostQuitMessage(0);
    ASSERT_EQ(rec.boxes.size(), 3u);
    EXPECT_EQ(rec.boxes[0].text, "Speichern?");
    EXPECT_EQ(rec.boxes[0].type, static_cast<unsigned>(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(rec.beeps, 1);
    EXPECT_EQ(rec.posted, std::vector<unsigned>{40005});
    EXPECT_EQ(rec.quits, std::vector<int>{0});
    rec.cancelRequested = true;
    EXPECT_FALSE(Ui().PumpMessage());
}

TEST(UiHooksTest, WithoutAUserTheSilentHooksTakeTheDefaultAndLog) {
    std::FILE *log = std::tmpfile();
    ASSERT_NE(log, nullptr);
    CSilentUiHooks silent(log);
    CScopedUiHooks scope(&silent);
    EXPECT_EQ(AfxMessageBox("Datei fehlt", MB_OK), IDOK);
    EXPECT_EQ(AfxMessageBox("Überschreiben?", MB_YESNO | MB_DEFBUTTON2), IDNO);
    // The stream was just written, so it must be repositioned before it can be read.
    std::rewind(log);
    char buf[256] = {};
    size_t n = std::fread(buf, 1, sizeof buf - 1, log);
    std::fclose(log);
    EXPECT_NE(std::string(buf, n).find("Überschreiben?"), std::string::npos);
}

TEST(UiHooksTest, ClipboardTextComesFromTheHooksAndIsAbsentWithoutAUi) {
    // Starts non-empty to show that a failed read clears the text.
    CString text = "alt";
    EXPECT_FALSE(Ui().GetClipboardText(text));
    EXPECT_TRUE(text.IsEmpty());
    CRecordingUiHooks rec;
    CScopedUiHooks scope(&rec);
    EXPECT_FALSE(Ui().GetClipboardText(text));
    rec.clipboardText = "[KOPF]\r\nA=1";
    rec.hasClipboardText = true;
    ASSERT_TRUE(Ui().GetClipboardText(text));
    EXPECT_EQ(text, "[KOPF]\r\nA=1");
}

} // namespace
