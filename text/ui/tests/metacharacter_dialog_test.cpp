// The metacharacter settings dialog: it shows the profile's set, OK takes a
// set of pairwise different characters into force and into the profile and
// refuses any other with its message, Cancel changes nothing.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "settings/metacharacters.h"
#include "settings/profile_settings.h"
#include "text/ui/metacharacter_dialog.h"
#include "uikit/dialog_items.h"
#include "uikit/tests/dialog_fixture.h"

namespace vyx::testing {
namespace {

using D = MetaCharacterDialog;
// One entry field's new text; the role as its index, so that a table of
// changes can travel in a test's data.
using Change = std::pair<int, QString>;
// The text is read as Latin-1; an empty one stands for a cleared field.
Change Set(MetaRole role, const char* text) { return {static_cast<int>(role), QString::fromLatin1(text)}; }

}  // namespace

// Qt Test runs the private slots: initTestCase once before the tests, and the _data slot to supply
// the rows of the test it is named after. Each test that opens a dialog builds its own
// DialogFixture first, since opening the dialog reads the profile.
class MetaCharacterDialogTest final : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(LoadTestResources()); }

  void freshProfileShowsTheDefaultsInTheirItems() {
    DialogFixture f;
    D dialog(f.m(), f.window());
    for (const MetaRoleInfo& info : MetaRoleTable()) {
      auto* field = DialogItem<QLineEdit>(dialog, info.dialog_item);
      QVERIFY2(field, info.key.data());
      // Ties the two ways to a field together: the item id from the table and the index by role
      // must lead to the same widget.
      QCOMPARE(field, dialog.Field(info.role));
      QCOMPARE(field->text(), QString(QLatin1Char(info.default_char)));
      QCOMPARE(field->maxLength(), 1);
    }
  }

  void okAcceptsOnlyPairwiseDifferentCharacters_data() {
    QTest::addColumn<QList<Change>>("changes");
    QTest::addColumn<bool>("accepted");
    // Valid only as a whole: taken one after the other, the first change would clash with the
    // character the other role still holds.
    QTest::newRow("swap Joker and WildCard in one OK")
        << QList<Change>{Set(MetaRole::Joker, "?"), Set(MetaRole::WildCard, "*")} << true;
    QTest::newRow("WildCard takes Joker's character") << QList<Change>{Set(MetaRole::WildCard, "*")} << false;
    QTest::newRow("NotAsci takes Escape's character") << QList<Change>{Set(MetaRole::NotAsci, "\\")} << false;
    QTest::newRow("NotAsci takes EndRepeat's character") << QList<Change>{Set(MetaRole::NotAsci, "}")} << false;
    // An empty field becomes a zero character. One is still different from the rest, but two of
    // them are equal and count as a clash.
    QTest::newRow("one empty field") << QList<Change>{Set(MetaRole::Alpha, "")} << true;
    QTest::newRow("two empty fields") << QList<Change>{Set(MetaRole::Alpha, ""), Set(MetaRole::Numeric, "")} << false;
    QTest::newRow("new line anchor") << QList<Change>{Set(MetaRole::StartOfLine, "<")} << true;
  }
  void okAcceptsOnlyPairwiseDifferentCharacters() {
    QFETCH(QList<Change>, changes);
    QFETCH(bool, accepted);
    DialogFixture f;
    // A reference, so it shows what OK does to the session's set; before is the copy that a
    // refused set is compared with.
    MetaCharacters& in_force = f.session.metacharacters;
    const MetaCharacters before = in_force;
    D dialog(f.m(), f.window());
    dialog.show();
    // Starts from the defaults, because that is what the dialog shows for a fresh profile.
    MetaCharacters expected = DefaultMetaCharacters();
    for (const auto& [index, text] : changes) {
      const auto role = static_cast<MetaRole>(index);
      dialog.Field(role)->setText(text);
      expected[role] = text.isEmpty() ? '\0' : text.at(0).toLatin1();
    }
    DialogItem<QPushButton>(dialog, D::kOkButton)->click();

    const std::vector<std::string> errors = f.desktop().errors();
    if (accepted) {
      QVERIFY(errors.empty());
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
      QVERIFY(in_force.chars == expected.chars);
      // Written to the profile: a later dialog (or run) reads the new set.
      MetaCharacters reread;
      LoadMetaCharacters(f.profile(), reread);
      for (const auto& [index, text] : changes) {
        const auto role = static_cast<MetaRole>(index);
        // For a role left empty only the set in force is compared, not what the profile gives
        // back.
        if (!text.isEmpty()) QCOMPARE(reread[role], expected[role]);
      }
      QCOMPARE(f.m().start_of_line, expected[MetaRole::StartOfLine]);
      return;
    }
    QCOMPARE(errors.size(), std::size_t{1});
    QCOMPARE(errors[0], std::string(kMetaCharactersNotUnique));
    QCOMPARE(errors[0], std::string("You choose the same character for two different meanings.These characters have "
                                    "to be unequivocal.Correct it please."));
    QVERIFY(dialog.isVisible());
    QVERIFY(in_force.chars == before.chars);
    // A refusal must leave the profile alone too, so it still gives the defaults, and the context
    // still has the default line anchor.
    QVERIFY(LoadMetaChars(f.profile()) == DefaultMetaCharacters().chars);
    QCOMPARE(f.m().start_of_line, '^');
  }

  void cancelKeepsTheProfileAndTheSetInForce() {
    DialogFixture f;
    MetaCharSlots stored = DefaultMetaCharacters().chars;
    stored[static_cast<std::size_t>(MetaRole::Joker)] = '+';
    // Stored before the dialog is built, because the constructor is what reads the profile.
    QCOMPARE(SaveMetaChars(f.profile(), stored), APIRET{NO_ERROR});
    D dialog(f.m(), f.window());
    QCOMPARE(dialog.Field(MetaRole::Joker)->text(), QStringLiteral("+"));  // loaded on opening
    dialog.Field(MetaRole::Joker)->setText(QStringLiteral("&"));
    DialogItem<QPushButton>(dialog, D::kCancelButton)->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(LoadMetaChars(f.profile()) == stored);
    // Opening the dialog put the stored set into force, with + for Joker; the & typed later went
    // no further than the field.
    QCOMPARE(f.session.metacharacters[MetaRole::Joker], '+');
  }

  void fieldsTakeOnePrintableSevenBitCharacter() {
    DialogFixture f;
    D dialog(f.m(), f.window());
    dialog.show();
    QLineEdit* field = dialog.Field(MetaRole::Alpha);
    field->clear();
    // A character the pattern text cannot hold in one byte.
    QTest::sendKeyEvent(QTest::Press, field, Qt::Key_Eacute, QString::fromUtf8("\xc3\xa9"), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, field, Qt::Key_Eacute, QString::fromUtf8("\xc3\xa9"), Qt::NoModifier);
    // The character is outside the validator's range of space to ~, so the field stays empty.
    QCOMPARE(field->text(), QString());
    // Both characters are allowed, but the field is full after &, so x is dropped.
    QTest::keyClicks(field, QStringLiteral("&x"));
    QCOMPARE(field->text(), QStringLiteral("&"));
  }
};

}  // namespace vyx::testing

QTEST_MAIN(vyx::testing::MetaCharacterDialogTest)
#include "metacharacter_dialog_test.moc"
