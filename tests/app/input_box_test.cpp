// The input box's length limit on every way text can come in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>

#include "dialog_testing.h"
#include "input_box.h"

namespace morivane {
namespace {

struct LimitedBox {
  LimitedBox() {
    box.SetTextLimit(10);
    box.show();
    box.setFocus();
  }
  CInputBox box;
};

TEST(InputBox, PasteIsCutToTheRoomLeft) {
  LimitedBox b;
  b.box.setPlainText(QStringLiteral("abcd"));
  b.box.moveCursor(QTextCursor::End);
  testing::PasteInto(&b.box, QStringLiteral("0123456789"));
  EXPECT_EQ(b.box.toPlainText(), QStringLiteral("abcd012345"));
  EXPECT_EQ(b.box.TextLength(), 10);
}

TEST(InputBox, APastedSelectionReplacementCountsWhatItReplaces) {
  LimitedBox b;
  b.box.setPlainText(QStringLiteral("abcdefghij"));
  b.box.selectAll();
  testing::PasteInto(&b.box, QStringLiteral("0123456789XYZ"));
  EXPECT_EQ(b.box.toPlainText(), QStringLiteral("0123456789"));
}

TEST(InputBox, PastedCrLfPairsCountAsOneLineEnd) {
  LimitedBox b;
  b.box.clear();
  testing::PasteInto(&b.box, QStringLiteral("ab\r\ncd\r\nefg"));  // 11 units as pasted
  EXPECT_EQ(b.box.toPlainText(), QStringLiteral("ab\ncd\nefg"));          // 9 in the box
}

TEST(InputBox, TypingStopsAtTheLimitButEditingGoesOn) {
  LimitedBox b;
  b.box.setPlainText(QStringLiteral("012345678"));
  b.box.moveCursor(QTextCursor::End);
  QTest::keyClicks(&b.box, QStringLiteral("xyz"));
  EXPECT_EQ(b.box.toPlainText(), QStringLiteral("012345678x"));
  QTest::keyClick(&b.box, Qt::Key_Return);
  EXPECT_EQ(b.box.TextLength(), 10);
  QTest::keyClick(&b.box, Qt::Key_Backspace);
  EXPECT_EQ(b.box.toPlainText(), QStringLiteral("012345678"));
  QTest::keyClick(&b.box, Qt::Key_Return);
  EXPECT_EQ(b.box.toPlainText(), QStringLiteral("012345678\n"));
}

TEST(InputBox, CommittedInputMethodTextIsCut) {
  LimitedBox b;
  b.box.setPlainText(QStringLiteral("01234567"));
  b.box.moveCursor(QTextCursor::End);
  QInputMethodEvent event;
  event.setCommitString(QStringLiteral("日本語"));
  QApplication::sendEvent(&b.box, &event);
  EXPECT_EQ(b.box.toPlainText(), QStringLiteral("01234567日本"));
}

TEST(InputBox, ContentSetByTheProgramIsCutToo) {
  LimitedBox b;
  b.box.ReplaceContent(QStringLiteral("a\r\nb\r\ncdefghijklmn"));
  EXPECT_EQ(b.box.toPlainText(), QStringLiteral("a\nb\ncdefgh"));
}

}  // namespace
}  // namespace morivane
