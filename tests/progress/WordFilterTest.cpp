// The chat word filter: case-blind matching inside words, list splitting at start, empty entries.
#include "ProgressTestStore.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "progress/WordFilter.h"

namespace {

TEST(WordFilterReplaceTest, Cases) {
    struct Case {
        const char *source, *word, *to, *result;
    } cases[] = {
        {"BAD badly Worse", "bad", "***", "*** ***ly Worse"},
        {"badbad", "BAD", "***", "******"},
        {"no match here", "bad", "***", "no match here"},
        {"aaa", "aa", "*", "*a"},      // matches do not overlap
        {"abAB", "ab", "ab", "abab"},  // the inserted text is not searched again
        {"xbadx", "bad", "", "xx"},
        {"", "bad", "***", ""},
        {"text", "", "***", "text"},  // an empty word never matches
        {"caf\xc3\xa9 BAD", "bad", "***", "caf\xc3\xa9 ***"},
        // Letters beyond A-Z fold too, and the text around a match keeps its bytes.
        {"\xc3\x89"
         "COLE et \xc3\xa9"
         "cole",
         "\xc3\xa9"
         "cole",
         "***", "*** et ***"},
        {"\xd0\x9f\xd0\x9b\xd0\x9e\xd0\xa5\xd0\x9e!", "\xd0\xbf\xd0\xbb\xd0\xbe\xd1\x85\xd0\xbe", "***",
         "***!"},
        {"\xce\xa3\xce\x9f\xce\xa6\xce\x9f\xce\xa3 x", "\xcf\x83\xce\xbf\xcf\x86\xce\xbf\xcf\x82", "*",
         "* x"},
        // A byte that is not UTF-8 matches only itself and is kept as it was.
        {"a\xff BAD \xfe", "bad", "***", "a\xff *** \xfe"},
        {"\xffx\xfex", "\xfex", "-", "\xffx-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(WordFilter::MyReplace(c.source, c.word, c.to), c.result);
    }
}

class WordFilterTest : public progress_testing::MemoryStoreTest {
  protected:
    WordFilter* MakeFilter(const std::string& words) {
        cb::GameObject* object = cb::GameObject::Create("WordFilter");
        auto* filter = object->AddComponent<WordFilter>();
        filter->WF_DirtyWordStr = words;
        world.Step(0.02f);  // Start splits the list
        return filter;
    }
    cb::World world;
};

TEST_F(WordFilterTest, MasksEveryListedWordInAnyCase) {
    WordFilter* filter = MakeFilter("bad@worse");
    EXPECT_EQ(WordFilter::mInstance, filter);
    EXPECT_EQ(filter->WF_DirtyWordList, (std::vector<std::string>{"bad", "worse"}));
    EXPECT_EQ(filter->FilterString("BAD badly Worse"), "*** ***ly ***");
    EXPECT_EQ(filter->FilterString("badbad"), "******");
}

TEST_F(WordFilterTest, CapitalsOfEveryAlphabetMatchTheListedLowerCaseWord) {
    WordFilter* filter = MakeFilter(
        "\xc3\xa9"
        "cole@\xd0\xbf\xd0\xbb\xd0\xbe\xd1\x85\xd0\xbe");
    EXPECT_EQ(filter->FilterString("\xc3\x89"
                                   "COLE \xd0\x9f\xd0\x9b\xd0\x9e\xd0\xa5\xd0\x9e"),
              "*** ***");
    EXPECT_EQ(filter->FilterString("\xc3\x89"
                                   "cOlE"),
              "***");
    EXPECT_EQ(filter->FilterString("ecole"), "ecole");  // an accent is a different letter
}

TEST_F(WordFilterTest, EmptyEntriesAreSkipped) {
    WordFilter* filter = MakeFilter("@bad@@");
    EXPECT_EQ(filter->WF_DirtyWordList, (std::vector<std::string>{"", "bad", "", ""}));
    EXPECT_EQ(filter->FilterString("a bad day"), "a *** day");
    WordFilter* empty = MakeFilter("");
    EXPECT_EQ(empty->FilterString("anything at all"), "anything at all");
}

TEST_F(WordFilterTest, WordsApplyInListOrder) {
    // The second word only matches across the first one's mask because it contains "*".
    WordFilter* filter = MakeFilter("cat@a***s");
    EXPECT_EQ(filter->FilterString("a cats"), "a ***s");
    EXPECT_EQ(filter->FilterString("acats"), "***");
}

TEST_F(WordFilterTest, TheListIsSplitOnceAtStart) {
    WordFilter* filter = MakeFilter("bad");
    filter->WF_DirtyWordStr = "good";
    world.Step(0.02f);
    EXPECT_EQ(filter->FilterString("good bad"), "good ***");
}

TEST_F(WordFilterTest, TheInstanceIsClearedWithItsFilter) {
    WordFilter* filter = MakeFilter("bad");
    cb::Object::Destroy(filter->gameObject);
    world.Step(0.02f);
    EXPECT_EQ(WordFilter::mInstance, nullptr);
}

}  // namespace
