/*
 * Checks the grade report as exact CSV text, from the escaping of one field to the bytes written
 * to the file. build_grade_report lists graded items class by class, then one summary line per
 * class that has an average, then the overall GPA. Comparing whole reports pins line endings,
 * column order and rounding together.
 */
#include <gtest/gtest.h>

#include "domain/core/calendar.hpp"
#include "domain/grades/grade_report.hpp"

namespace grade_report_test {

using namespace quillmark::domain;
using namespace quillmark::domain::grade_report;

ClassItem course(std::string id, std::string name, Json extra = Json::object()) {
  ClassItem c;
  c.id = std::move(id);
  c.name = std::move(name);
  c.extra = std::move(extra);
  return c;
}

GradeItem grade(std::string class_id, std::string title, double score, double max, double weight,
                std::string date, std::optional<GradeKind> kind = GradeKind::Quiz) {
  GradeItem g;
  // The id must be copied from the title before the title is moved from below.
  g.id = title;
  g.class_id = std::move(class_id);
  g.title = std::move(title);
  g.score = score;
  g.max = max;
  g.weight = weight;
  g.date = std::move(date);
  g.kind = kind;
  return g;
}

// The date is passed in rather than read from the clock, which keeps the "Generated" line fixed.
const Date kToday = make_date(2026, 3, 9);

TEST(GradeReportCsv, FieldEscaping) {
  struct Case {
    const char* in;
    const char* out;
  };
  // A field that starts with =, +, -, @, tab or carriage return gets a leading apostrophe so that
  // a spreadsheet doesn't run it as a formula. Quoting comes after that, which puts the apostrophe
  // inside the quotes. Just the first character matters: "a=b" and " =1" pass unchanged.
  const Case cases[] = {
      {"", ""},
      {"Quiz 1", "Quiz 1"},
      {"=SUM(A1:A9)", "'=SUM(A1:A9)"},
      {"+1", "'+1"},
      {"-5", "'-5"},
      {"@cmd", "'@cmd"},
      {"\tx", "'\tx"},
      {"\rx", "\"'\rx\""},
      {"-1, the rest", "\"'-1, the rest\""},
      {"the \"final\"", "\"the \"\"final\"\"\""},
      {"Lab, part 2", "\"Lab, part 2\""},
      {"two\nlines", "\"two\nlines\""},
      {"a=b", "a=b"},
      {" =1", " =1"},
      {"'quoted'", "'quoted'"},
  };
  for (const auto& c : cases) EXPECT_EQ(csv_field(c.in), c.out) << c.in;
}

TEST(GradeReportText, WholeReport) {
  // Credits count when they are a JSON number. The text "3" falls back to 1, the same as a class
  // without credits.
  const std::vector<ClassItem> classes = {course("bio", "Biology", {{"credits", 4.5}}),
                                          course("chem", "Chem, Lab", {{"credits", "3"}}),
                                          course("art", "Art"), course("zero", "=Zero")};
  // Items are listed by date within their class, and the one from an unknown class is left out.
  // Bonus has a max of 0, so it shows 0.0 percent but stays out of the average: (90 * 20 + 88 *
  // 30) / 50 is 88.8. "=Zero" has no weight to average, so it is listed but gets no summary line.
  // The GPA is weighted by credits: (4.5 * 3.3 + 1 * 4.0) / 5.5 is 3.43.
  const std::vector<GradeItem> grades = {
      grade("bio", "Midterm", 88, 100, 30, "2026-03-01", GradeKind::Exam),
      grade("bio", "Essay \"one\"", 45, 50, 20, "2026-02-10", GradeKind::Assignment),
      grade("bio", "Bonus", 5, 0, 10, "2026-02-10", std::nullopt),
      grade("chem", "-1 point", 9.5, 10, 10, ""),
      grade("lost", "Orphan", 1, 1, 1, "2026-01-01"),
      grade("zero", "Practice", 7, 10, 0, "2026-01-05", GradeKind::Project),
  };
  const std::string report =
      build_grade_report(classes, grades, default_scale(), "  Spring 2026 ", kToday);
  EXPECT_EQ(report,
            "QuillMark grade report\r\n"
            "Term,Spring 2026\r\n"
            "Generated,2026-03-09\r\n"
            "\r\n"
            "Class,Credits,Item,Type,Date,Score,Out of,Percent,Weight %\r\n"
            "Biology,4.5,\"Essay \"\"one\"\"\",assignment,2026-02-10,45,50,90.0,20\r\n"
            "Biology,4.5,Bonus,,2026-02-10,5,0,0.0,10\r\n"
            "Biology,4.5,Midterm,exam,2026-03-01,88,100,88.0,30\r\n"
            "\"Chem, Lab\",1,'-1 point,quiz,,9.5,10,95.0,10\r\n"
            "'=Zero,1,Practice,project,2026-01-05,7,10,70.0,0\r\n"
            "\r\n"
            "Class summary\r\n"
            "Class,Credits,Average %,Letter,Points\r\n"
            "Biology,4.5,88.8,B+,3.3\r\n"
            "\"Chem, Lab\",1,95.0,A,4.0\r\n"
            "\r\n"
            "Overall GPA,3.43\r\n");
}

TEST(GradeReportText, EmptyPlannerAndBlankTerm) {
  const std::vector<ClassItem> classes = {course("bio", "Biology")};
  const std::string expected =
      "QuillMark grade report\r\n"
      "Generated,2026-03-09\r\n"
      "\r\n"
      "Class,Credits,Item,Type,Date,Score,Out of,Percent,Weight %\r\n"
      "\r\n"
      "Class summary\r\n"
      "Class,Credits,Average %,Letter,Points\r\n"
      "\r\n"
      "Overall GPA,n/a\r\n";
  // A blank term drops its line altogether. A class without grades adds no line either, so this
  // report equals the one with no classes.
  for (const char* term : {"", " \t "}) {
    EXPECT_EQ(build_grade_report(classes, {}, default_scale(), term, kToday), expected);
  }
  EXPECT_EQ(build_grade_report({}, {}, default_scale(), "", kToday), expected);
}

TEST(GradeReportText, BelowEveryBand) {
  const std::vector<ClassItem> classes = {course("bio", "Biology")};
  const std::vector<GradeItem> grades = {grade("bio", "Quiz", 40, 100, 10, "2026-03-01")};
  const std::string report = build_grade_report(classes, grades, default_scale(), "", kToday);
  // The line breaks on both sides make this match a whole line. A grade below the lowest band
  // still counts as F with 0 points, so the GPA is 0.00 and not n/a.
  EXPECT_NE(report.find("\r\nBiology,1,40.0,F,0.0\r\n"), std::string::npos);
  EXPECT_TRUE(report.ends_with("\r\nOverall GPA,0.00\r\n"));
}

TEST(GradeReportFile, ByteOrderMarkAndTexts) {
  const std::string bytes = file_contents("QuillMark grade report\r\n");
  ASSERT_GE(bytes.size(), 3u);
  // Plain char may be signed, in which case 0xEF would compare as a negative number without the
  // cast.
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xEF);
  EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xBB);
  EXPECT_EQ(static_cast<unsigned char>(bytes[2]), 0xBF);
  EXPECT_EQ(bytes.substr(3), "QuillMark grade report\r\n");
  EXPECT_EQ(kFileName, "quillmark-grades.csv");
  EXPECT_EQ(saved_message("/home/ada/quillmark-grades.csv"),
            "Report saved to /home/ada/quillmark-grades.csv.");
  EXPECT_EQ(save_failed_message("Permission denied"),
            "Could not save the report: Permission denied");
}

}  // namespace grade_report_test
