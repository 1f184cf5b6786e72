/*
 * Checks the path from a raw note to study material: blocks() cuts the text into cleaned blocks
 * with page numbers, search() ranks blocks against a query, and outline() turns sentences into
 * definitions, examples and fill-in questions. normalize(), tokens() and sentences() are the steps
 * underneath and are tested alone first, so a failure there can explain failures further down.
 * Most tests walk a table of named cases and print the name or input on failure. Expected values
 * are compared whole, so Block, Token and Section need equality. Blocks are often built by hand as
 * {text, page}, which leaves out the cleaning that blocks() does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/notes/handout_study.hpp"

namespace handout_study_test {

using namespace quillmark::domain::handout_study;

// Drops the offsets so that the stem table can compare words alone. The argument is expected to be
// normalised already; nothing here lowers case or folds characters.
std::vector<std::string> token_texts(std::string_view normalized) {
  std::vector<std::string> out;
  for (const auto& t : tokens(normalized)) out.push_back(t.text);
  return out;
}

// Keeps the relative order of the sections, so front() and index 0 of the result are the earliest
// section of that kind in the outline.
std::vector<Section> of_kind(const std::vector<Section>& all, SectionKind kind) {
  std::vector<Section> out;
  for (const auto& s : all) {
    if (s.kind == kind) out.push_back(s);
  }
  return out;
}

// A page marker must be a block of its own, match "Page" with its capital and hold a number that
// fits 64 bits. So "Page 3\nmore" stays text, and so does the twenty-digit number, while
// 18446744073709551615, the largest 64-bit value, is still taken. A marker yields no block itself;
// it only sets the page of the blocks after it, which starts at 1.
TEST(HandoutStudyBlocks, Cases) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<Block> blocks;
  };
  const Case cases[] = {
      {"empty", "", {}},
      {"one line without line feed", "Cells divide", {{"Cells divide", 1}}},
      {"lines join, crlf dropped", "one\r\ntwo\r\n", {{"one\ntwo", 1}}},
      {"blank and marker-only lines separate",
       "a\n\nb\n-\nc\n#\nd\n>\ne\n-----\nf",
       {{"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}, {"e", 1}, {"f", 1}}},
      {"white-space-only line separates", "a\n \t\nb", {{"a", 1}, {"b", 1}}},
      {"markers in any mix go, digits and brackets stay",
       "  ## Heading\n- item\n* - > nested\n\xe2\x80\xa2 dot\n- [ ] box\n1. first",
       {{"Heading\nitem\nnested\ndot\n[ ] box\n1. first", 1}}},
      {"page marker moves the following blocks",
       "intro\n\nPage 3\n\nthird\n\nPage +4\n\nfourth",
       {{"intro", 1}, {"third", 3}, {"fourth", 4}}},
      {"cleaned marker line still counts", "# Page 2\n\nx", {{"x", 2}}},
      {"not markers",
       "Page 3a\n\npage 3\n\nPage 3\nmore\n\nPage \n\nPage 99999999999999999999",
       {{"Page 3a", 1},
        {"page 3", 1},
        {"Page 3\nmore", 1},
        {"Page", 1},
        {"Page 99999999999999999999", 1}}},
      {"largest page", "Page 18446744073709551615\n\nx", {{"x", 18446744073709551615ULL}}},
  };
  for (const auto& c : cases) {
    // Compares text and page together, so a marker wrongly kept as text and a page wrongly carried
    // on both show up here.
    EXPECT_EQ(blocks(c.text), c.blocks) << c.name;
  }
}

// The hyphen cases fix when a line break is undone. A word character must stand right before the
// hyphen and the next line must not open with punctuation. The hyphen then goes together with the
// break, but indentation on the next line still leaves one space: "photo-\n   synthesis" gives
// "photo synthesis", not one word.
TEST(HandoutStudyNormalize, Cases) {
  struct Case {
    const char* name;
    std::string text;
    std::string normalized;
  };
  // Some literals are split after a hex escape because \x takes in all the hex digits that follow:
  // "\x93b" would be read as a single escape, not as a byte and the letter b.
  const Case cases[] = {
      {"empty", "", ""},
      {"spaces collapse and trim", "  Hello \t  World \n", "hello world"},
      {"lines joined by one space", "one\ntwo\n\nthree", "one two three"},
      {"hyphenated break joins", "photo-\nsynthesis", "photosynthesis"},
      {"hyphen break with indented next line", "photo-\n   synthesis", "photo synthesis"},
      {"space before hyphen keeps it", "well -\nknown", "well - known"},
      {"lone hyphen line is not a join", "-\nnext", "- next"},
      {"next line starting with punctuation", "re-\n(cap)", "re- (cap)"},
      {"hyphen at last line", "end-", "end-"},
      {"curly quotes", "\xe2\x80\x9cSo\xe2\x80\x9d \xe2\x80\x98it\xe2\x80\x99s\xe2\x80\x99",
       "\"so\" 'it's'"},
      {"dashes and minus",
       "a\xe2\x80\x93"
       "b\xe2\x80\x94"
       "c\xe2\x88\x92"
       "d",
       "a-b-c-d"},
      {"no-break space",
       "a\xc2\xa0"
       "b",
       "a b"},
      {"ligature", "\xef\xac\x81sh", "fish"},
      {"accented capitals", "\xc3\x89T\xc3\x89 \xc3\x85", "\xc3\xa9t\xc3\xa9 \xc3\xa5"},
      {"full width letters", "\xef\xbc\xa1\xef\xbc\xa2", "ab"},
      {"dotted capital I maps to two characters", "\xc4\xb0", "i\xcc\x87"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(normalize(c.text), c.normalized) << c.name;
  }
}

// Stemming only has to bring singular and plural to the same text; the result need not be a word,
// as "goes" to "goe" shows. "glass", "bus" and "is" keep their final s, and "ties" becomes "tie"
// although "studies" becomes "study".
TEST(HandoutStudyTokens, StemsAndOffsets) {
  struct Case {
    const char* word;
    const char* stem;
  };
  const Case cases[] = {
      {"studies", "study"}, {"study", "study"}, {"classes", "class"}, {"glass", "glass"},
      {"bus", "bus"},       {"cells", "cell"},  {"ties", "tie"},      {"boxes", "box"},
      {"goes", "goe"},      {"is", "is"},       {"2024s", "2024"},
  };
  for (const auto& c : cases) {
    // Comparing with a one-element list also checks that the word was not split into several
    // tokens.
    EXPECT_EQ(token_texts(c.word), std::vector<std::string>{c.stem}) << c.word;
  }

  // Offsets are byte offsets of the unstemmed word; accented letters are word characters.
  const std::string text = "caf\xc3\xa9s, 12 cells-x";
  // Counting bytes, the accented letter fills 3 and 4 and the plural s is byte 5, so the first
  // token ends at 6 although its stem is only five bytes long. In the same way "cell" spans 11 to
  // 16, the length of "cells". Code that cuts the source text must use these offsets, not the
  // length of the stem.
  const std::vector<Token> expected = {
      {"caf\xc3\xa9", 0, 6}, {"12", 8, 10}, {"cell", 11, 16}, {"x", 17, 18}};
  EXPECT_EQ(tokens(text), expected);
  EXPECT_TRUE(tokens("--- ... !!").empty());
}

// A query without tokens has no word that could be missing, so a plain test for all words being
// present would match every block. The expected answer is no hits.
TEST(HandoutStudySearch, EmptyAndPunctuationQueriesFindNothing) {
  const std::vector<Block> list = {{"anything at all", 1}};
  for (const char* query : {"", "   ", "?!", "-- ..."}) {
    EXPECT_TRUE(search(list, query).empty()) << query;
  }
}

// Tier 0 is the query's stems side by side in order, tier 1 a window holding them in any order
// with at most five other words, tier 2 a wider one. "cell a b c d e membrane" has five words
// between and is tier 1; the text in far has seven and is tier 2. Each query word needs its own
// occurrence, so "water water" wants two. In the shortest-window case "membrane y cell" counts,
// with one extra word, not the earlier stretch with seven.
TEST(HandoutStudySearch, MatchingAndTiers) {
  const std::string far = "cell one two three four five six seven membrane";
  struct Case {
    const char* name;
    std::string block;
    const char* query;
    int tier;  // -1: no hit
    std::string snippet;
  };
  const Case cases[] = {
      {"phrase", "The Cell Membrane holds", "cell membrane", 0, "The Cell Membrane holds"},
      {"plural meets singular", "Many studies of cells", "study of cell", 0,
       "Many studies of cells"},
      {"close words", "membrane of a cell", "cell membrane", 1, "membrane of a cell"},
      {"far words", far, "cell membrane", 2, far},
      {"exactly five extra words is still close", "cell a b c d e membrane", "cell membrane", 1,
       "cell a b c d e membrane"},
      {"missing word", "cell only", "cell membrane", -1, ""},
      {"repeated query word needs two", "water flows", "water water", -1, ""},
      {"repeated query word found twice", "water, more water", "water water", 1,
       "water, more water"},
      {"shortest window wins", "cell x x x x x x x membrane y cell", "cell membrane", 1,
       "cell x x x x x x x membrane y cell"},
  };
  for (const auto& c : cases) {
    // Page 7 differs from the usual first page, so the check below shows that the hit carries the
    // page of its block.
    const auto hits = search({{c.block, 7}}, c.query);
    if (c.tier < 0) {
      EXPECT_TRUE(hits.empty()) << c.name;
      // Without a hit there are no fields to compare, and hits[0] would read past the end of an
      // empty vector.
      continue;
    }
    // ASSERT rather than EXPECT, because the lines after it index hits[0].
    ASSERT_EQ(hits.size(), 1u) << c.name;
    EXPECT_EQ(hits[0].tier, c.tier) << c.name;
    EXPECT_EQ(hits[0].snippet, c.snippet) << c.name;
    EXPECT_EQ(hits[0].page, 7u) << c.name;
    EXPECT_EQ(hits[0].block, 0u) << c.name;
  }
}

TEST(HandoutStudySearch, StretchIsTheShortestWindowLeftmostFirst) {
  // Two equally short windows: "cell a membrane" and "membrane b cell"; the leftmost is kept.
  const std::string text = std::string(70, 'q') + " cell a membrane b cell " + std::string(70, 'z');
  const auto hits = search({{text, 1}}, "membrane cell");
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].tier, 1);
  // The context shows which window was chosen. Before "cell a membrane" come one space and 59 q;
  // after it " b cell " uses 8 of the 60 characters, which leaves 52 z. Had the right-hand window
  // been taken, the counts would be swapped: 52 q and 59 z.
  EXPECT_EQ(hits[0].snippet,
            std::string(59, 'q') + " cell a membrane b cell " + std::string(52, 'z'));
}

TEST(HandoutStudySearch, SnippetCutsInsideWordsAndCountsCharacters) {
  // 60 characters of context on each side, counted in characters, not bytes.
  std::string before;
  for (int i = 0; i < 70; ++i) before += "\xc3\xa9";  // é
  const std::string text = before + " Target " + std::string(100, 'B');
  const auto hits = search({{text, 1}}, "target");
  ASSERT_EQ(hits.size(), 1u);
  std::string expected_before;
  // The space before "Target" is one of the 60 characters, so 59 letters remain of the 70. They
  // fill 118 bytes; a limit counted in bytes would stop at about half of them.
  for (int i = 0; i < 59; ++i) expected_before += "\xc3\xa9";
  EXPECT_EQ(hits[0].snippet, expected_before + " Target " + std::string(59, 'B'));
}

// Matching works on normalised text whose length can differ from the note's, so a hit has to be
// mapped back to the original bytes before the snippet is cut. The letter that lowers to two
// characters and the emoji stand before or beside the match to show any drift in that mapping.
TEST(HandoutStudySearch, SnippetIsTheNoteAsWritten) {
  // Matching ignores case, accents written apart, ligatures, typographic marks and words broken
  // over lines; what is shown and copied is the note's own text.
  struct Case {
    const char* name;
    std::string note;
    const char* query;
    std::string snippet;
  };
  const Case cases[] = {
      {"capitals stay", "Osmosis is the Movement of WATER", "movement of water",
       "Osmosis is the Movement of WATER"},
      {"checklist line", "- [ ] Read Chapter 4\n- [x] Osmosis Quiz", "read chapter",
       "[ ] Read Chapter 4\n[x] Osmosis Quiz"},
      {"accent written apart",
       "Caf"
       "e\xcc\x81 Society",
       "caf\xc3\xa9 society",
       "Caf"
       "e\xcc\x81 Society"},
      {"accent written whole, searched apart", "Caf\xc3\xa9 Society", "cafe\xcc\x81",
       "Caf\xc3\xa9 Society"},
      {"ligature", "The \xef\xac\x81sh Swim", "fish", "The \xef\xac\x81sh Swim"},
      {"full-width letters", "\xef\xbc\xa1\xef\xbc\xa4\xef\xbc\xb0 Makes energy", "adp",
       "\xef\xbc\xa1\xef\xbc\xa4\xef\xbc\xb0 Makes energy"},
      {"curly quotes and dashes",
       "\xe2\x80\x9c"
       "Cell\xe2\x80\x9d \xe2\x80\x94 Wall",
       "\"cell\" - wall",
       "\xe2\x80\x9c"
       "Cell\xe2\x80\x9d \xe2\x80\x94 Wall"},
      {"word broken over lines", "The Mem-\nbrane Holds", "membrane holds",
       "The Mem-\nbrane Holds"},
      {"runs of spaces", "Cell    Wall", "cell wall", "Cell    Wall"},
      {"letter that lowers to two", "\xc4\xb0stanbul Notes", "notes", "\xc4\xb0stanbul Notes"},
      {"emoji beside the words", "\xf0\x9f\xa7\xaa Lab Day \xf0\x9f\xa7\xaa", "lab day",
       "\xf0\x9f\xa7\xaa Lab Day \xf0\x9f\xa7\xaa"},
      {"right-to-left text", "\xd7\xaa\xd7\x90 Cell \xd7\x97\xd7\x99", "cell",
       "\xd7\xaa\xd7\x90 Cell \xd7\x97\xd7\x99"},
  };
  for (const auto& c : cases) {
    // The note passes through blocks() first, so leading list markers are already gone from the
    // snippet, while the checkbox brackets and the line feeds inside a block remain.
    const auto hits = search(blocks(c.note), c.query);
    ASSERT_EQ(hits.size(), 1u) << c.name;
    EXPECT_EQ(hits[0].snippet, c.snippet) << c.name;
  }
}

TEST(HandoutStudySearch, ContextIsCountedInTheNormalisedTextAndCutAsWritten) {
  // 60 characters either side; each ligature counts as the two letters it stands for, and the
  // cut never splits one.
  std::string before;
  for (int i = 0; i < 40; ++i) before += "\xef\xac\x81";  // fi ligature
  const std::string text = before + " Target " + std::string(100, 'B');
  const auto hits = search({{text, 1}}, "target");
  ASSERT_EQ(hits.size(), 1u);
  std::string expected_before;
  // 40 ligatures normalise to 80 letters. Of the 60 characters of context one is the space, so 59
  // letters are wanted, which is 29 ligatures and half of another. The half is widened to a whole
  // one, giving 30.
  for (int i = 0; i < 30; ++i) expected_before += "\xef\xac\x81";
  EXPECT_EQ(hits[0].snippet, expected_before + " Target " + std::string(59, 'B'));
}

// The last block shares no word with the query and so must be absent from the result. The first
// has six words between the two query words, one more than tier 1 allows.
TEST(HandoutStudySearch, OrderIsTierThenPageThenBlock) {
  const std::vector<Block> list = {
      {"osmosis one two three four five six water", 1},  // tier 2, page 1
      {"water osmosis", 3},                              // tier 1, page 3
      {"osmosis water", 2},                              // phrase, page 2
      {"water then osmosis", 1},                         // tier 1, page 1
      {"osmosis water again", 1},                        // phrase, page 1, later block
      {"nothing here", 1},
  };
  const auto hits = search(list, "Osmosis water");
  std::vector<std::size_t> order;
  // The block field of a hit is an index into the list given to search(), so the expected order
  // can be written as positions in that list.
  for (const auto& h : hits) order.push_back(h.block);
  EXPECT_EQ(order, (std::vector<std::size_t>{4, 2, 3, 1, 0}));
}

// A sentence ends at a mark followed by white space or the end of the text. This also splits after
// "e.g.", which the outline tests rely on when they use "Fruits e.g." as a whole sentence. Text
// left over without a closing mark is a sentence too.
TEST(HandoutStudySentences, Cases) {
  struct Case {
    const char* text;
    std::vector<std::string> sentences;
  };
  const Case cases[] = {
      {"", {}},
      {"One. Two! Three? tail", {"One.", "Two!", "Three?", "tail"}},
      {"Broken\nover   lines.", {"Broken over lines."}},
      {"Fruits e.g. apples grow.", {"Fruits e.g.", "apples grow."}},
      {"Time 10:30 works", {"Time 10:30 works"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sentences(c.text), c.sentences) << c.text;
  }
}

// One defining sentence gives two sections. The definition has no answer; the question blanks out
// the term, holds it as the answer and still keeps the full sentence in its second field.
TEST(HandoutStudyOutline, OsmosisGivesDefinitionAndQuestion) {
  const std::string sentence = "Osmosis is the movement of water across a membrane.";
  const auto items = outline({{sentence, 1}});
  const std::vector<Section> expected = {
      {sentence, sentence, std::nullopt, 1, true, SectionKind::Definition},
      {"______ is the movement of water across a membrane.", sentence, "Osmosis", 1, true,
       SectionKind::Question},
  };
  EXPECT_EQ(items, expected);
}

// The colon rule is tried first and the verb rule second. In the tide sentence nine words stand
// before the colon, more than the six allowed, so the verb decides and the term is "Tide". With
// the verb rule the earliest verb splits, and it needs text on both sides. When lowering the case
// changes the length, positions found in the lowered text no longer fit the original, and no term
// is expected.
TEST(HandoutStudyOutline, DefinitionTerms) {
  struct Case {
    const char* name;
    std::string sentence;
    const char* term;  // nullptr: no definition
  };
  const std::string long_term(81, 'x');
  const Case cases[] = {
      {"colon", "Mitosis: cell division that keeps the chromosome number.", "Mitosis"},
      {"colon wins over verb", "Note: water is wet here.", "Note"},
      {"clock colon blocks the colon rule", "Class at 10:30 then: ends.", nullptr},
      {"clock colon falls back to the verb", "Lunch at 12:15 is late for most people.",
       "Lunch at 12:15"},
      {"colon term too long falls back to the verb",
       "Tide is the rise and fall of the sea: twice daily.", "Tide"},
      {"six words is fine", "A b c d e f is the limit here.", "A b c d e f"},
      {"seven words is too many", "A b c d e f g is too many here.", nullptr},
      {"eighty-one characters is too many", long_term + " is long.", nullptr},
      {"no space before the verb", "Is it raining?", nullptr},
      {"verb at the end", "What it is", nullptr},
      {"earlier verb splits", "Diffusion means movement that is passive.", "Diffusion"},
      {"earlier verb splits, other order", "A cell is what diffusion means to us.", "A cell"},
      {"multi-word verb", "Erosion refers to wearing away of rock.", "Erosion"},
      {"capitalised verb", "Osmosis IS passive movement.", "Osmosis"},
      {"occurs when", "Rust occurs when iron meets water.", "Rust"},
      {"lower-casing changes the length", "\xc4\xb0stanbul is a city.", nullptr},
  };
  for (const auto& c : cases) {
    // Definitions are observed through their questions, since only a question carries the term as
    // its answer.
    const auto questions = of_kind(outline({{c.sentence, 1}}), SectionKind::Question);
    if (c.term == nullptr) {
      EXPECT_TRUE(questions.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(questions.size(), 1u) << c.name;
    EXPECT_EQ(questions[0].answer, std::optional<std::string>(c.term)) << c.name;
    // The term is the head of the sentence exactly as written, so cutting its byte length off
    // leaves the rest: "Mitosis: cell ..." becomes "______: cell ...".
    EXPECT_EQ(questions[0].text, "______" + c.sentence.substr(std::string(c.term).size()))
        << c.name;
  }
}

// Cue words match without regard to case and also inside longer words, which is why
// "counterexample" counts. A sentence gives at most one example section here, whichever cue it
// holds.
TEST(HandoutStudyOutline, Examples) {
  struct Case {
    const char* sentence;
    bool example;
  };
  const Case cases[] = {
      {"For example, ice floats.", true},
      {"Many examples exist.", true},
      {"A counterexample helps.", true},
      {"Consider the cell.", true},
      {"Fruits e.g.", true},
      {"For instance water.", true},
      {"heat -> expansion", true},
      {"a => b", true},
      {"cause \xe2\x86\x92 effect", true},
      {"Nothing to see.", false},
      {"FOR EXAMPLE loud.", true},
  };
  for (const auto& c : cases) {
    const auto examples = of_kind(outline({{c.sentence, 1}}), SectionKind::Example);
    EXPECT_EQ(examples.size(), c.example ? 1u : 0u) << c.sentence;
  }
}

// Grounded asks for a sentence of suitable length whose text is found again in its block. In the
// hyphen case the block normalises to "photosynthesis", but the sentence joined its lines with a
// space and reads "photo- synthesis", so the two differ.
TEST(HandoutStudyOutline, Grounding) {
  struct Case {
    const char* name;
    std::string block;
    SectionKind kind;
    bool grounded;
  };
  const Case cases[] = {
      {"three tokens is too few", "Osmosis is diffusion.", SectionKind::Definition, false},
      {"six tokens is enough", "Osmosis is one kind of diffusion.", SectionKind::Definition, true},
      {"forty-one tokens is too many",
       "Term is" +
           [] {
             std::string s;
             // "Term" and "is" plus 39 times "w" make 41 tokens.
             for (int i = 0; i < 39; ++i) s += " w";
             return s;
           }() +
           ".",
       SectionKind::Definition, false},
      {"numbers found in the block", "For example water boils at 100 degrees in open air.",
       SectionKind::Example, true},
      {"arrow step grounded", "For example heat -> expansion of most metals here.",
       SectionKind::Example, true},
      {"hyphen-broken sentence is not found in the block",
       "For example photo-\nsynthesis makes sugar from light and water.", SectionKind::Example,
       false},
      {"question with number answer", "Route 66: a long road across the country.",
       SectionKind::Question, true},
  };
  for (const auto& c : cases) {
    const auto items = of_kind(outline({{c.block, 1}}), c.kind);
    // An ungrounded section is still part of the outline, only with its flag false, so an empty
    // list would be a failure even for the false cases.
    ASSERT_FALSE(items.empty()) << c.name;
    EXPECT_EQ(items.front().grounded, c.grounded) << c.name;
  }
}

// Six definitions on page 1 and one on page 2 are all kept, but only five questions follow, so
// Term6 and the page-2 sentence get none. The outline is grouped by kind: indexes 0 to 6 are
// definitions, 7 is the example, 8 to 12 are questions.
TEST(HandoutStudyOutline, OrderLimitsAndPages) {
  std::string first_page;
  for (int i = 1; i <= 6; ++i) {
    first_page += "Term" + std::to_string(i) + " is the name of thing number " + std::to_string(i) +
                  " here. ";
  }
  // The blank lines around "Page 2" make it a block of its own; joined to other text it would not
  // change the page.
  const auto list = blocks(first_page + "\n\nPage 2\n\nFor example, water is wet and cold today.");
  const auto items = outline(list);
  std::vector<SectionKind> kinds;
  for (const auto& s : items) kinds.push_back(s.kind);
  using K = SectionKind;
  EXPECT_EQ(kinds,
            (std::vector<K>{K::Definition, K::Definition, K::Definition, K::Definition,
                            K::Definition, K::Definition, K::Definition, K::Example, K::Question,
                            K::Question, K::Question, K::Question, K::Question}));
  // The page-2 sentence is both a definition (the seventh) and an example.
  EXPECT_EQ(items[6].page, 2u);
  EXPECT_EQ(items[7].page, 2u);
  EXPECT_EQ(items[8].answer, std::optional<std::string>("Term1"));
  EXPECT_EQ(items[12].answer, std::optional<std::string>("Term5"));
  EXPECT_EQ(items[12].page, 1u);
}

// Both an empty list and blocks without a definition or example must give no sections.
TEST(HandoutStudyOutline, EmptyOutlines) {
  EXPECT_TRUE(outline({}).empty());
  EXPECT_TRUE(outline(blocks("Buy milk\n\nCall home")).empty());
}

}  // namespace handout_study_test
