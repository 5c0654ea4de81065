// The undo store of replacement runs: a run keeps every original before it
// writes, an undo puts back exactly what was there (identity, owner, mode,
// links and extended attributes kept) and leaves alone every file changed
// since, and a store that cannot keep an original stops the run before the
// file is written.
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/file_rewrite.h"
#include "platform/sha256.h"
#include "platform/tests/scoped_env.h"
#include "search/tests/replacement_fixture.h"
#include "text/undo_recorder.h"
#include "text/undo_restore.h"

namespace vyx {
namespace {

using text_testing::Lines;

// Fixture that runs real replacements of cat by dog over a temporary tree and then undoes them.
// RunOver drives the recorder through one run and returns its id, and the tests hand that id, or
// an empty one, with Store() to UndoReplacementRun. The session holds a plain pointer to the
// recorder, so a recorder with another limit or policy has to be put in through UseRecorder before
// the run starts.
class UndoStoreTest : public text_testing::ReplacementFixture {
 protected:
  UndoStoreTest() {
    text_testing::ApplyStrings(session_, {{.text = "cat", .all = true, .replacement = "dog"}});
    session_.state.options.warn_on_replace_strings = 0;
    session_.state.options.display_found_line = 0;
    UseRecorder(kDefaultUndoStoreLimit, WhenUndoFull::Refuse);
  }

  // Emplacing destroys the recorder that session_.undo points to, so the pointer is cleared first
  // and set again once the new one stands. The text "a hint" comes back as the last line of the
  // refusal message that a later test compares whole.
  void UseRecorder(uint64_t limit, WhenUndoFull when_full, uint64_t reserve = 0) {
    session_.undo = nullptr;
    recorder_.emplace(UndoStore(StoreFolder(), limit), when_full, "a hint");
    recorder_->SetDiskReserveForTests(reserve);
    session_.undo = &*recorder_;
  }

  std::string StoreFolder() const { return tree_.Path("state/vyx/undo"); }
  UndoStore Store() const { return recorder_->store(); }

  // One replacement run over the files (relative below c/), searched as the
  // text-search workers search them; the id of its undo run comes back.
  std::string RunOver(const std::vector<std::string>& files) {
    session_.replacement_scope.StartRun();
    // A stop left by an earlier run in the same test would make the loop below skip every file.
    session_.state.stop.sErr = 0;
    for (const std::string& relative : files) {
      if (session_.state.stop.sErr != 0) break;  // as the walk stops
      std::string dos = "C:\\" + relative;
      // Turns "sub/deep.txt" into "C:\sub\deep.txt"; drive C stands for the folder c of the tree.
      for (char& ch : dos) ch = ch == '/' ? '\\' : ch;
      FileJob job;
      job.context.file_name = dos;
      job.context.options = &session_.state.options;
      job.context.text_search = &session_.state.text_search;
      WorkerBuffer buffer;
      LoadAndSearchFile(session_, job, buffer);
    }
    const std::string id = recorder_->RunId();
    // Ending the run here makes the next call a run of its own with its own id, which the tests
    // with several runs rely on.
    recorder_->EndRun();
    return id;
  }

  // Lists the ids oldest first. A store that cannot be opened gives an empty list too, so an empty
  // result means that no run can be found, not that the folder exists.
  std::vector<std::string> RunIds() const {
    std::vector<std::string> ids;
    auto store_fd = Store().Open(false);
    if (!store_fd) return ids;
    for (const UndoRunInfo& run : Store().ListRuns(store_fd->get())) ids.push_back(run.id);
    return ids;
  }

  // Uses lstat, so a symbolic link is described itself and not its target. A failed call marks the
  // test as failed but goes on, and the caller gets a zeroed struct.
  struct stat Stat(const std::string& relative) const {
    struct stat st {};
    EXPECT_EQ(lstat(tree_.Path(relative).c_str(), &st), 0) << relative;
    return st;
  }

  std::optional<UndoRecorder> recorder_;
};

TEST_F(UndoStoreTest, UndoPutsBackEveryFileWithItsOwnerModeLinksAndAttributes) {
  tree_.MakeDir("c/sub");
  tree_.Write("c/plain.txt", "a cat and a cat\n");
  tree_.Write("c/private.txt", "cat", 0600);
  // 70,003 bytes with the only match at the very end, so an original kept or put back only in part
  // shows up in the comparison.
  tree_.Write("c/sub/deep.txt", std::string(70'000, 'x') + "cat");
  tree_.Write("c/linked.txt", "cat in two places");
  // The second name lies in sub, so the listing of c at the end still shows just four names.
  ASSERT_EQ(link(tree_.Path("c/linked.txt").c_str(), tree_.Path("c/sub/second-name.txt").c_str()), 0);
  // The result is remembered because not every file system takes user attributes. The length 4
  // leaves out the terminating null, which the zeroed buffer supplies when the value is read back.
  const bool has_xattr = setxattr(tree_.Path("c/plain.txt").c_str(), "user.note", "kept", 4, 0) == 0;
  // The superuser can give a file another owner, which the rewrite keeps there and back.
  if (geteuid() == 0) {
    ASSERT_EQ(chown(tree_.Path("c/private.txt").c_str(), 65534, 65534), 0);
  }
  const std::vector<std::string> files = {"plain.txt", "private.txt", "sub/deep.txt", "linked.txt"};
  std::vector<std::string> before_text;
  std::vector<struct stat> before;
  // Text and stat are taken after the link, attribute and owner are set up, so they describe
  // exactly the state the undo has to reach.
  for (const std::string& f : files) {
    before_text.push_back(tree_.Read("c/" + f));
    before.push_back(Stat("c/" + f));
  }
  RecordingDesktop desktop;

  const std::string id = RunOver(files);

  ASSERT_FALSE(id.empty());
  // Without this check an undo that does nothing would pass whenever the run had replaced nothing.
  for (std::size_t i = 0; i < files.size(); ++i) {
    EXPECT_NE(tree_.Read("c/" + files[i]), before_text[i]) << files[i] << " was not replaced";
  }
  EXPECT_EQ(RunIds(), std::vector<std::string>{id});
  // The mask drops the file type bits and keeps the permission bits. The originals may come from
  // private files such as the 0600 one above, so the store opens to its owner alone.
  EXPECT_EQ(Stat("state/vyx/undo").st_mode & 07777, 0700u);
  EXPECT_EQ(Stat("state/vyx/undo/" + id).st_mode & 07777, 0700u);
  EXPECT_EQ(Stat("state/vyx/undo/" + id + "/original-0").st_mode & 07777, 0600u);

  // An empty id picks the newest run, here the only one.
  const UndoOutcome outcome = UndoReplacementRun(Store(), "");

  EXPECT_EQ(outcome.run_id, id);
  EXPECT_TRUE(outcome.AllRestored()) << UndoReportText(outcome);
  ASSERT_EQ(outcome.files.size(), files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i]);
    EXPECT_EQ(tree_.Read("c/" + files[i]), before_text[i]);
    const struct stat now = Stat("c/" + files[i]);
    EXPECT_EQ(now.st_mode, before[i].st_mode);
    EXPECT_EQ(now.st_uid, before[i].st_uid);
    EXPECT_EQ(now.st_gid, before[i].st_gid);
  }
  // A hard-linked file is written in place, there and back: one inode, both names.
  EXPECT_EQ(Stat("c/linked.txt").st_ino, before[3].st_ino);
  // A rename over linked.txt would leave it with a link count of 1 and second-name.txt with the
  // old inode.
  EXPECT_EQ(Stat("c/linked.txt").st_nlink, 2u);
  EXPECT_EQ(tree_.Read("c/sub/second-name.txt"), "cat in two places");
  EXPECT_EQ(tree_.List("c"), (std::vector<std::string>{"linked.txt", "plain.txt", "private.txt", "sub"}))
      << "no temporary file is left";
  EXPECT_TRUE(RunIds().empty()) << "a run undone whole leaves the store";
  EXPECT_TRUE(desktop.errors().empty());
  // The skip comes last so that everything above is checked even where attributes are refused.
  if (!has_xattr) GTEST_SKIP() << "the file system refuses user extended attributes: not checked";
  char value[16] = {};
  EXPECT_EQ(getxattr(tree_.Path("c/plain.txt").c_str(), "user.note", value, sizeof value), 4);
  EXPECT_EQ(std::string(value), "kept");
}

TEST_F(UndoStoreTest, AFileChangedSinceTheRunIsLeftAsItIsAndListed) {
  // Each case changes f.txt after the run has written "dog" to it, then names the reason and the
  // content expected after the undo. "cow" has the same three bytes in length as "dog", so only
  // the contents can give it away. For the removed file, left is empty because that is what Read
  // is expected to return for it.
  const struct {
    const char* name;
    std::function<void(testing::TempTree&, const std::string& dir)> change;
    std::string why;
    std::string left;  // what the changed name holds after the undo
  } cases[] = {
      {"other bytes, same size", [](testing::TempTree& t, const std::string& d) { t.Write(d + "/f.txt", "cow"); },
       "it was changed since the run (other contents)", "cow"},
      {"appended", [](testing::TempTree& t, const std::string& d) { t.Write(d + "/f.txt", "dog and more"); },
       "it was changed since the run (other size)", "dog and more"},
      {"another file with the text the run wrote",
       [](testing::TempTree& t, const std::string& d) {
         t.Write(d + "/new.txt", "dog");
         // new.txt is made while f.txt still exists, so the two cannot share an inode number;
         // deleting f.txt first could let the number be used again.
         ASSERT_EQ(std::rename(t.Path(d + "/new.txt").c_str(), t.Path(d + "/f.txt").c_str()), 0);
       },
       "it is another file than the run wrote (other inode)", "dog"},
      {"a symbolic link to a file with the text the run wrote",
       [](testing::TempTree& t, const std::string& d) {
         t.Write(d + "-outside.txt", "dog");
         ASSERT_EQ(unlink(t.Path(d + "/f.txt").c_str()), 0);
         // For "c/r4" the link text is "../r4-outside.txt", which resolves from inside c/r4 to
         // c/r4-outside.txt.
         t.Symlink("../" + d.substr(d.find('/') + 1) + "-outside.txt", d + "/f.txt");
       },
       "it is a symbolic link now", "dog"},
      {"removed", [](testing::TempTree& t, const std::string& d) { ASSERT_EQ(unlink(t.Path(d + "/f.txt").c_str()), 0); },
       "it is gone", ""},
      {"its folder is a link now",
       [](testing::TempTree& t, const std::string& d) {
         ASSERT_EQ(std::rename(t.Path(d).c_str(), t.Path(d + "-moved").c_str()), 0);
         // For "c/r6" the link reads "r6-moved", relative to c, so the old path still leads to the
         // same inode and bytes. Only the way there has changed.
         t.Symlink(d.substr(d.find('/') + 1) + "-moved", d);
       },
       "its folder is gone or is reached through a link now", "dog"},
  };
  RecordingDesktop desktop;
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh folder for each case keeps the remains of one, such as a link or a moved folder, out
    // of the next.
    const std::string dir = "c/r" + std::to_string(++n);
    tree_.MakeDir(dir);
    tree_.Write(dir + "/f.txt", "cat");
    // This file lies beside the folder, not in it, so no change touches it. It shows that one
    // refused file does not keep the others of the run from being restored.
    tree_.Write(dir + "-other.txt", "a cat");
    const std::string relative = dir.substr(2);
    const std::string id = RunOver({relative + "-other.txt", relative + "/f.txt"});
    ASSERT_EQ(tree_.Read(dir + "/f.txt"), "dog");
    c.change(tree_, dir);

    const UndoOutcome outcome = UndoReplacementRun(Store(), id);

    ASSERT_EQ(outcome.files.size(), 2u) << UndoReportText(outcome);
    EXPECT_TRUE(outcome.files[0].restored) << outcome.files[0].why;
    EXPECT_EQ(tree_.Read(dir + "-other.txt"), "a cat");
    const std::string shown = "C:\\r" + std::to_string(n) + "\\f.txt";
    EXPECT_EQ(outcome.files[1].shown, shown);
    EXPECT_FALSE(outcome.files[1].restored);
    EXPECT_EQ(outcome.files[1].why, c.why);
    EXPECT_NE(UndoReportText(outcome).find("not restored: " + shown + " (" + c.why + ")\n"), std::string::npos);
    EXPECT_EQ(tree_.Read(dir + "/f.txt"), c.left) << "left as it is";
    // Just the two link cases create one of these paths; in the others neither exists and the loop
    // checks nothing.
    for (const std::string& behind_a_link : {dir + "-outside.txt", dir + "-moved/f.txt"}) {
      if (tree_.Exists(behind_a_link)) {
        EXPECT_EQ(tree_.Read(behind_a_link), "dog") << "never followed";
      }
    }
    // The file not restored stays in the run for a later try.
    auto store_fd = Store().Open(false);
    ASSERT_TRUE(store_fd);
    const auto run = Store().ReadRun(store_fd->get(), id);
    ASSERT_TRUE(run) << run.error();
    // The restored file has left the manifest, so the refused one, second in the run, is now entry
    // 0.
    ASSERT_EQ(run->manifest.files.size(), 1u);
    EXPECT_EQ(run->manifest.files[0].shown, shown);
  }
  EXPECT_TRUE(desktop.errors().empty());
}

// The restore is the replacement's own safe rewrite: bytes another process
// appends right before the rename are carried over, never lost.
TEST_F(UndoStoreTest, TextAppendedRightBeforeTheRestoreIsKept) {
  tree_.Write("c/log.txt", "cat\n");
  const std::string id = RunOver({"log.txt"});
  ASSERT_EQ(tree_.Read("c/log.txt"), "dog\n");
  // Set after RunOver, so the hook fires in the undo's rewrite and not in the replacement's.
  SetBeforeRenameHookForTests([this] {
    std::FILE* f = std::fopen(tree_.Path("c/log.txt").c_str(), "a");
    std::fputs("late\n", f);
    std::fclose(f);
  });
  const UndoOutcome outcome = UndoReplacementRun(Store(), id);
  // The hook captures this and would otherwise stay set after the fixture is gone.
  SetBeforeRenameHookForTests({});
  EXPECT_TRUE(outcome.AllRestored()) << UndoReportText(outcome);
  EXPECT_EQ(tree_.Read("c/log.txt"), "cat\nlate\n");
}

TEST_F(UndoStoreTest, AnOriginalThatCannotBeKeptStopsTheRunBeforeTheWrite) {
  // About 4.6e18 bytes, more than a disk has free, yet a quarter of the range, so adding a file's
  // size to it does not wrap.
  constexpr uint64_t kHuge = std::numeric_limits<uint64_t>::max() / 4;
  const struct {
    const char* name;
    // With 16, even the three bytes of one.txt are expected to be refused, so the limit has to
    // count more than the file's own bytes.
    uint64_t limit;
    uint64_t reserve;
    WhenUndoFull when_full;
    std::optional<Answer> answer;
    std::string why;
    bool written;  // the run went on without undo
  } cases[] = {
      {"larger than the limit: the console refuses", 16, 0, WhenUndoFull::Refuse, std::nullopt,
       "it is larger than the store's limit", false},
      {"too little room on the disk: the console refuses", kDefaultUndoStoreLimit, kHuge, WhenUndoFull::Refuse,
       std::nullopt, "its disk has too little free space", false},
      {"the window asks: No stops the run", 16, 0, WhenUndoFull::Ask, Answer::No, "it is larger than the store's limit",
       false},
      {"the window asks: Yes goes on without undo", 16, 0, WhenUndoFull::Ask, Answer::Yes,
       "it is larger than the store's limit", true},
  };
  // Both files and the recorder are set up anew for each case, and the desktop too, so its errors
  // and questions belong to one run.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tree_.Write("c/one.txt", "cat");
    tree_.Write("c/two.txt", "cat cat");
    UseRecorder(c.limit, c.when_full, c.reserve);
    RecordingDesktop desktop;
    if (c.answer) desktop.QueueAnswer(*c.answer);

    RunOver({"one.txt", "two.txt"});

    EXPECT_EQ(tree_.Read("c/one.txt"), c.written ? "dog" : "cat");
    EXPECT_EQ(tree_.Read("c/two.txt"), c.written ? "dog dog" : "cat cat");
    EXPECT_EQ(session_.state.stop.sErr.load() != 0, !c.written) << "the run stops at the first file";
    const std::string kept = "The original of file C:\\one.txt cannot be kept in the undo store (" + c.why + ").";
    if (c.when_full == WhenUndoFull::Refuse) {
      EXPECT_EQ(desktop.errors(), std::vector<std::string>{kept + "\na hint"});
      // Only one.txt counts: the stop flag ends the loop in RunOver before two.txt is tried.
      EXPECT_EQ(session_.replacement_scope.NotWritten(), 1u) << "a refusal is a failure";
    } else {
      // In the Yes case both files are written after a single question, so the answer holds for
      // the rest of the run.
      ASSERT_EQ(desktop.questions().size(), 1u) << "asked once a run";
      EXPECT_TRUE(desktop.questions()[0].starts_with(kept)) << desktop.questions()[0];
      EXPECT_EQ(desktop.question_defaults(), std::vector<Answer>{Answer::No});
      EXPECT_EQ(session_.replacement_scope.NotWritten(), 0u);
    }
    EXPECT_TRUE(RunIds().empty()) << "nothing was kept";
  }
}

TEST_F(UndoStoreTest, TheOldestRunsGoFirstAtTheLimit) {
  // Three runs of about 10 KiB each in a store of 25 KiB: the first goes.
  UseRecorder(25 << 10, WhenUndoFull::Refuse);
  std::vector<std::string> ids;
  for (const char* name : {"first.txt", "second.txt", "third.txt"}) {
    // Each original is 10,003 bytes: two make 20,006 and fit into 25,600, a third would make
    // 30,009.
    tree_.Write(std::string("c/") + name, std::string(10'000, 'x') + "cat");
    ids.push_back(RunOver({name}));
    // A file someone put into the first run's folder is not the store's.
    if (ids.size() == 1) tree_.Write("state/vyx/undo/" + ids[0] + "/notes.txt", "mine");
  }
  EXPECT_EQ(RunIds(), (std::vector<std::string>{ids[1], ids[2]}));
  // The folder itself stays because of notes.txt, but without its manifest it no longer counts as
  // a run.
  EXPECT_FALSE(tree_.Exists("state/vyx/undo/" + ids[0] + "/manifest"));
  EXPECT_EQ(tree_.Read("state/vyx/undo/" + ids[0] + "/notes.txt"), "mine") << "only the run's own files go";
  const UndoOutcome outcome = UndoReplacementRun(Store(), "");
  EXPECT_EQ(outcome.run_id, ids[2]);
  EXPECT_TRUE(outcome.AllRestored()) << UndoReportText(outcome);
  EXPECT_EQ(tree_.Read("c/third.txt"), std::string(10'000, 'x') + "cat");
  EXPECT_EQ(UndoReplacementRun(Store(), ids[0]).error, "no run " + ids[0] + " in the undo store");
}

// The trailing slash of "/var/state/" must not be doubled in the result. An unset variable and a
// relative path both fall back to HOME, since a relative one would move the store with the working
// directory.
TEST(UndoStoreFolder, XdgStateHomeElseTheHomesLocalState) {
  const testing::ScopedEnv home("HOME", "/home/someone");
  {
    const testing::ScopedEnv state("XDG_STATE_HOME", "/var/state/");
    EXPECT_EQ(UndoStore::DefaultFolder(), "/var/state/vyx/undo");
  }
  for (const std::optional<std::string>& state : {std::optional<std::string>(), std::optional<std::string>("relative")}) {
    const testing::ScopedEnv scoped("XDG_STATE_HOME", state);
    EXPECT_EQ(UndoStore::DefaultFolder(), "/home/someone/.local/state/vyx/undo") << state.value_or("unset");
  }
}

// The directory holds a newline and the name a byte that is not valid UTF-8. Both must come back
// unchanged although a record takes one line, while shown carries a question mark in place of the
// odd byte.
TEST(UndoManifest, ALineACrashCutShortIsLeftOut) {
  UndoFile file;
  file.original = "original-0";
  file.directory = "/a dir/with\nodd bytes";
  file.name = "f \xff.txt";
  file.shown = "C:\\a dir\\f ?.txt";
  // The two states differ in three of five numbers, so reading one in place of the other would be
  // noticed.
  file.before = {1, 2, 3, 4, 5};
  file.after = {1, 9, 3, 6, 7};
  file.original_hash = Sha256Hex("cat");
  file.written_hash = Sha256Hex("dog");
  const std::string line = UndoManifestLine(file);
  const std::string whole = UndoManifestHeader(42) + line;

  // The second record lacks just its last character; even so it is dropped, and the whole record
  // before it is kept.
  const auto read = ParseUndoManifest(whole + line.substr(0, line.size() - 1));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->started, 42);
  ASSERT_EQ(read->files.size(), 1u);
  const UndoFile& back = read->files[0];
  EXPECT_EQ(back.directory, file.directory);
  EXPECT_EQ(back.name, file.name);
  EXPECT_EQ(back.shown, file.shown);
  EXPECT_EQ(back.before, file.before);
  EXPECT_EQ(back.after, file.after);
  EXPECT_EQ(back.written_hash, file.written_hash);
  // Here the line is ended but holds half a record, so a line end alone does not make a record
  // count.
  EXPECT_EQ(ParseUndoManifest(whole + line.substr(0, line.size() / 2) + "\n")->files.size(), 1u);
  // A wrong first word in the header rejects the whole manifest, even with a good record after it.
  EXPECT_FALSE(ParseUndoManifest("not-vyx 1 42\n" + line));
}

TEST(Sha256, KnownDigests) {
  EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // At 56 bytes the padding byte and the 8-byte length no longer fit into the 64-byte block, so a
  // second block is needed.
  EXPECT_EQ(Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  Sha256 pieces;  // a million 'a', added in uneven pieces
  for (std::size_t done = 0; done < 1'000'000;) {
    // Pieces run from 1 to 97 bytes (1, 2, 4, 8, 16, 32, 64, 31 and so on), so they end at many
    // offsets within a 64-byte block. The minimum cuts the last piece so the total is exactly a
    // million.
    const std::size_t n = std::min<std::size_t>(1 + done % 97, 1'000'000 - done);
    pieces.Add(std::string(n, 'a'));
    done += n;
  }
  EXPECT_EQ(pieces.HexDigest(), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

}  // namespace
}  // namespace vyx
