/*
 * Pins how a class record is read from JSON and written back. class_from_json is strict about
 * meeting times, where one bad value refuses the class, and lenient about other fields, which fall
 * back to a default or are dropped. Members without a field of their own travel in extra, and
 * class_to_json merges them back, so a document survives the trip through a record.
 */
#include <gtest/gtest.h>

#include "domain/documents/record_documents.hpp"

namespace class_document_test {

using namespace quillmark::domain;

// Valid times for tests about other members, since a class without them is refused. There is no
// trailing comma, so this goes last in the member list.
constexpr const char* kTimes = R"("start":540,"end":600)";

std::expected<ClassItem, std::string> read(const std::string& members) {
  return class_from_json(Json::parse("{" + members + "}"));
}

// Only integers from 0 to 6 are kept, then sorted and deduplicated: [4,0,4,7,...] gives {0, 4}. A
// float is dropped even when whole, so [1.0,2e0,3] leaves just 3. Bad days never refuse the class
// here.
TEST(ClassDocumentRead, DaysRule) {
  struct Case {
    const char* days;
    std::vector<DayIndex> want;
  };
  const Case cases[] = {
      {R"([4,0,4,7,-1,2.5,"1"])", {0, 4}},
      {R"([6,5,4,3,2,1,0])", {0, 1, 2, 3, 4, 5, 6}},
      {R"([1.0,2e0,3])", {3}},
      {R"([null,true,[1],{"d":1}])", {}},
      {R"("0,1")", {}},
      {R"({"0":1})", {}},
  };
  for (const auto& c : cases) {
    auto r = read(std::string(R"("days":)") + c.days + "," + kTimes);
    ASSERT_TRUE(r) << c.days;
    EXPECT_EQ(r->days, c.want) << c.days;
  }
  auto none = read(kTimes);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->days.empty());
}

TEST(ClassDocumentRead, MeetingTimesMustBeTrusted) {
  struct Case {
    const char* members;
    std::optional<std::uint16_t> start;
  };
  const Case cases[] = {
      {R"("start":540.4,"end":600)", 540},
      {R"("start":0,"end":1439)", 0},
      {R"("start":1439.4,"end":600)", 1439},
      {R"("start":-0.4,"end":600)", 0},
      {R"("start":"540","end":600)", std::nullopt},
      {R"("start":540,"end":1440)", std::nullopt},
      {R"("start":1439.5,"end":600)", std::nullopt},
      {R"("start":-0.5,"end":600)", std::nullopt},
      {R"("start":540)", std::nullopt},
      {R"("end":600)", std::nullopt},
      {R"("start":null,"end":600)", std::nullopt},
      {R"("start":1e300,"end":600)", std::nullopt},
  };
  for (const auto& c : cases) {
    auto r = read(c.members);
    if (c.start) {
      ASSERT_TRUE(r) << c.members;
      EXPECT_EQ(r->start, *c.start) << c.members;
    } else {
      ASSERT_FALSE(r) << c.members;
      EXPECT_EQ(r.error(),
                "This backup contains invalid class meeting times. Correct the file before "
                "restoring.");
    }
  }
  // A document that is not an object has no times to read and gets the same error.
  EXPECT_EQ(class_from_json(Json::array()).error(), kInvalidClassTimes);
}

// Stricter than the class's own days and times: day 7 or start 600.5 is refused, not dropped or
// rounded, and one bad entry refuses the whole class. Null means no meetings. An entry may also be
// a positional array in the order id, days, start, end, room, label.
TEST(ClassDocumentRead, AdditionalMeetings) {
  struct Case {
    const char* value;
    int count;
  };  // -1: refused
  const Case cases[] = {
      {"null", 0},
      {"[]", 0},
      {"{}", -1},
      {"\"\"", -1},
      {R"([{"id":"m1","days":[0,4],"start":600,"end":650}])", 1},
      {R"([{"id":"m1","days":[0,4],"start":600,"end":650},["m2",[1],60,120,null,"Lab"]])", 2},
      {R"([{"id":"m1","days":[0,7],"start":600,"end":650}])", -1},
      {R"([{"id":"m1","days":[0],"start":600}])", -1},
      {R"([{"id":"m1","days":[0],"start":600.5,"end":650}])", -1},
      {R"([{"id":"m1","days":[0],"start":600,"end":650},7])", -1},
  };
  for (const auto& c : cases) {
    auto r = read(std::string(R"("additionalMeetings":)") + c.value + "," + kTimes);
    if (c.count < 0) {
      ASSERT_FALSE(r) << c.value;
      EXPECT_EQ(r.error(), kInvalidClassTimes);
    } else {
      ASSERT_TRUE(r) << c.value;
      EXPECT_EQ(r->additional_meetings.size(), static_cast<std::size_t>(c.count)) << c.value;
    }
  }
}

// Rounding comes before the range check, so 15.5 gives 16 while 65535.5 becomes 65536, no longer
// fits 16 bits and falls back to 10. A bad value never refuses the class here.
TEST(ClassDocumentRead, RemindBefore) {
  struct Case {
    const char* value;
    std::uint16_t want;
  };
  const Case cases[] = {{"-5", 10},       {"70000", 10}, {"15.5", 16},   {"0", 0},
                        {"65535", 65535}, {"\"5\"", 10}, {"65535.5", 10}};
  for (const auto& c : cases) {
    auto r = read(std::string(R"("remindBefore":)") + c.value + "," + kTimes);
    ASSERT_TRUE(r) << c.value;
    EXPECT_EQ(r->remind_before, c.want) << c.value;
  }
  EXPECT_EQ(read(kTimes)->remind_before, 10);
}

TEST(ClassDocumentRead, LenientFieldsAndExtra) {
  auto r =
      read(std::string(R"("id":"c1","name":"Biology","short":"BIO","color":"Teal",)") +
           R"("room":"","archived":"yes","meetingUrl":"file:///etc/passwd","asyncOnline":true,)" +
           R"("deletedAt":12.5,"instructor":"Dr. Lee","credits":3,"alarm":false,)" + kTimes);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->id, "c1");
  EXPECT_EQ(r->name, "Biology");
  EXPECT_EQ(r->short_name, "BIO");
  // Colour names are case-sensitive: "Teal" is unknown and falls back to Indigo, while "teal" is
  // accepted below.
  EXPECT_EQ(r->color, SubjectColor::Indigo);
  // An empty room stays an empty string, distinct from the unset room that a value of the wrong
  // type gives below.
  EXPECT_EQ(r->room, "");
  EXPECT_FALSE(r->archived);
  // Kept as written so the document comes back whole; whether it may be opened is not decided here.
  EXPECT_EQ(r->meeting_url, "file:///etc/passwd");
  EXPECT_TRUE(r->async_online);
  EXPECT_EQ(r->deleted_at, 13);
  EXPECT_EQ(r->extra, Json::parse(R"({"alarm":false,"credits":3,"instructor":"Dr. Lee"})"));

  r = read(std::string(R"("color":"teal","room":5,"meetingUrl":null,"name":1,)") + kTimes);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->color, SubjectColor::Teal);
  EXPECT_EQ(r->room, std::nullopt);
  EXPECT_EQ(r->meeting_url, std::nullopt);
  EXPECT_EQ(r->name, "");
}

// Days are written in the order held, here 4 before 0; sorting happens only on reading. Unset
// optional fields and false flags are left out, and alarm is added as true unless extra holds its
// own value.
TEST(ClassDocumentWrite, MembersAndOrder) {
  ClassItem c;
  c.id = "c1";
  c.name = "Biology";
  c.short_name = "BIO";
  c.color = SubjectColor::Mint;
  c.days = {4, 0};
  c.start = 540;
  c.end = 600;
  EXPECT_EQ(class_to_json(c).dump(),
            R"({"alarm":true,"color":"mint","days":[4,0],"end":600,"id":"c1","name":"Biology",)"
            R"("remindBefore":10,"short":"BIO","start":540})");

  c.room = "B12";
  c.archived = true;
  c.meeting_url = "https://example.edu/j/1";
  c.async_online = true;
  c.deleted_at = 99;
  // An extra meeting without a room is written with a null room, but one without a label has no
  // label member.
  c.additional_meetings = {{"m1", {2}, 60, 120, std::nullopt, std::nullopt},
                           {"m2", {3, 1}, 700, 760, "Lab 3", "Lab"}};
  c.extra = Json{{"alarm", false}, {"goal", 92.5}};
  EXPECT_EQ(
      class_to_json(c).dump(),
      R"({"additionalMeetings":[{"days":[2],"end":120,"id":"m1","room":null,"start":60},)"
      R"({"days":[3,1],"end":760,"id":"m2","label":"Lab","room":"Lab 3","start":700}],)"
      R"("alarm":false,"archived":true,"asyncOnline":true,"color":"mint","days":[4,0],)"
      R"("deletedAt":99,"end":600,"goal":92.5,"id":"c1","meetingUrl":"https://example.edu/j/1",)"
      R"("name":"Biology","remindBefore":10,"room":"B12","short":"BIO","start":540})");
}

// For members that have a field in the record, the field decides. A copy in extra is dropped even
// when the field is unset, so clearing a room cannot bring an old one back.
TEST(ClassDocumentWrite, StaleExtraCopiesNeverSurvive) {
  ClassItem c;
  c.extra = Json{{"room", "old"},       {"archived", true},          {"meetingUrl", "x"},
                 {"asyncOnline", true}, {"additionalMeetings", {1}}, {"deletedAt", 4}};
  EXPECT_EQ(class_to_json(c).dump(),
            R"({"alarm":true,"color":"indigo","days":[],"end":0,"id":"","name":"",)"
            R"("remindBefore":10,"short":"","start":0})");
}

TEST(ClassDocumentRoundTrip, DocumentAndRecord) {
  const Json doc = Json::parse(R"({
      "id":"c1","name":"Chemistry","short":"CHEM","color":"coral","days":[1,3],
      "start":600,"end":650,"remindBefore":15,"room":"Hall","archived":true,
      "meetingUrl":"https://meet.example/abc","asyncOnline":true,"deletedAt":5,
      "additionalMeetings":[{"days":[4],"end":900,"id":"lab","label":"Lab","room":null,"start":780}],
      "alarm":false,"credits":3.5,"checkinEvery":2,"modality":"hybrid","x":{"y":[1.0]}})");
  auto read = class_from_json(doc);
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(class_to_json(*read), doc);
  // The JSON library compares 1 and 1.0 as equal, so the value check above would miss a changed
  // number form. Comparing the text shows that the nested 1.0 is still written as a float.
  EXPECT_EQ(class_to_json(*read).dump(), doc.dump());
  auto again = class_from_json(class_to_json(*read));
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, *read);
  // A class that holds no alarm switch comes back holding it on, as it was.
  ClassItem plain;
  plain.id = "c2";
  plain.name = "Art";
  auto plain_again = class_from_json(class_to_json(plain));
  ASSERT_TRUE(plain_again);
  ClassItem plain_on = plain;
  plain_on.extra["alarm"] = true;
  EXPECT_EQ(*plain_again, plain_on);
}

}  // namespace class_document_test
