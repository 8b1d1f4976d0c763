// SPDX-License-Identifier: Apache-2.0
// The checks before a file is touched: settings against their description, URLs, templates.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>

#include "host/actions/GivenSettings.h"
#include "host/actions/UrlCheck.h"
#include "host/base/CommandError.h"
#include "host/files/PathTemplate.h"

namespace {

using testing::HasSubstr;

SettingsDescription Everything() {
  return SettingsDescription::FromJson(R"({"action": "Probe", "command": "probe", "first": "url", "settings": [
    {"key": "url", "type": "url", "title": "U", "help": "h", "required": true, "empty": "removes it", "base": true},
    {"key": "count", "type": "number", "title": "C", "help": "h", "least": 1, "most": 10, "default": "2"},
    {"key": "mode", "type": "choice", "title": "M", "help": "h", "choices": ["fast", "careful"]},
    {"key": "deep", "type": "switch", "title": "D", "help": "h", "default": "false"}]})",
                                       QStringLiteral("of a test"));
}

QMap<QString, QVariant> Check(const GivenSettings& given) {
  return CheckSettings(QStringLiteral("Probe"), Everything(), given).values;
}

// The message with which `body` ends; empty when it does not throw.
template <typename Body>
std::string ErrorOf(Body body) {
  try {
    body();
  } catch (const CommandError& error) {
    return error.Message().toStdString();
  }
  return {};
}

QPair<QString, QString> Pair(const char* key, const char* value) {
  return {QString::fromUtf8(key), QString::fromUtf8(value)};
}

TEST(Settings, AreTypedAndCompleted) {
  const QMap<QString, QVariant> values =
      Check({{Pair("url", "https://example.org/a/"), Pair("deep", "true")}, {}, {}, false, {}});
  EXPECT_EQ(values.value("url").toString(), "https://example.org/a/");
  EXPECT_EQ(values.value("count").toInt(), 2);
  EXPECT_EQ(values.value("deep"), QVariant(true));
  EXPECT_FALSE(values.contains("mode"));
  EXPECT_EQ(Check({{}, {"url"}, {}, false, {}}).value("url").toString(), "");
  EXPECT_EQ(Check({{}, {}, {Pair("url", "https://e.org/{folder}/")}, false, {}}).value("url"), QVariant());
}

TEST(Settings, SlipsAreRefused) {
  const auto url = Pair("url", "https://example.org/");
  const struct {
    GivenSettings given;
    const char* message;
  } cases[] = {
      {{{Pair("Url", "https://example.org/")}, {}, {}, false, {}}, "Did you mean 'url'?"},
      {{{}, {}, {}, false, {}}, "needs the setting 'url'"},
      {{{Pair("url", "")}, {}, {}, false, {}}, "An empty 'url' removes it. If that is meant, use --clear url."},
      {{{url}, {"count"}, {}, false, {}}, "'count' cannot be empty"},
      {{{url}, {"url"}, {}, false, {}}, "both set and cleared"},
      {{{url}, {}, {Pair("url", "https://e.org/{stem}/")}, false, {}}, "given twice"},
      {{{}, {}, {Pair("url", "{folder}/{name}")}, false, {}}, "cannot be '{folder}/{name}': it has no scheme"},
      {{{}, {}, {Pair("url", "https://e.org/{dir}/")}, false, {}}, "'{dir}'"},
      {{{url}, {}, {Pair("count", "{stem}")}, false, {}}, "only texts and URLs"},
      {{{}, {}, {}, false, {{"url", ""}}}, "--clear url"},
      {{{url}, {}, {}, false, {{"count", 99}}}, "from 1 to 10"},
      {{{url, Pair("count", "11")}, {}, {}, false, {}}, "a number from 1 to 10, not '11'"},
      {{{url, Pair("count", "two")}, {}, {}, false, {}}, "takes a number"},
      {{{url, Pair("mode", "fest")}, {}, {}, false, {}}, "Did you mean 'fast'?"},
      {{{url, Pair("deep", "1")}, {}, {}, false, {}}, "takes true or false"},
      {{{Pair("url", "example.org/a/")}, {}, {}, false, {}}, "no scheme"},
  };
  for (const auto& each : cases) {
    EXPECT_THAT(ErrorOf([&] { Check(each.given); }), HasSubstr(each.message));
  }
}

TEST(Settings, WarningsOfATemplateShowTheTemplate) {
  const CheckedSettings checked =
      CheckSettings("Probe", Everything(), {{}, {}, {Pair("url", "https://e.org/{folder}/{stem}")}, false, {}});
  EXPECT_THAT(checked.warnings.join('\n').toStdString(),
              testing::AllOf(HasSubstr("'https://e.org/{folder}/{stem}'"), HasSubstr("\".../{stem}ch.html\"")));
}

TEST(Settings, StoredOnesAreKeptOrRefused) {
  const QMap<QString, QVariant> inList{{"ActionName", "Probe"}, {"old", 1}};
  EXPECT_THAT(UnknownKeys(Everything(), inList).join('\n').toStdString(), HasSubstr("'old'"));
  // An action would take a missing setting for an empty one.
  EXPECT_THAT(ErrorOf([&] { CheckRequired(Everything(), inList, "l.xqq"); }),
              testing::AllOf(HasSubstr("l.xqq"), HasSubstr("lacks the setting 'url'"), HasSubstr("'old'")));
  EXPECT_THAT(ErrorOf([&] { CheckRequired(Everything(), {}, "l.xqq"); }), HasSubstr("which removes it"));
  CheckRequired(Everything(), {{"url", ""}}, "l.xqq");
  EXPECT_THAT(ErrorOf([&] {
                Check({{Pair("url", "https://e.org/")}, {}, {}, false, {{"old", 1}}});
              }),
              HasSubstr("'old'"));
  const CheckedSettings checked = CheckSettings(
      "Probe", Everything(),
      {{Pair("count", "3")}, {}, {}, false, {{"url", "https://e.org/"}, {"count", 99}, {"ActionName", "Probe"}}});
  EXPECT_EQ(checked.values, (QMap<QString, QVariant>{
                                {"url", "https://e.org/"}, {"count", "3"}, {"deep", false}, {"ActionName", "Probe"}}));
}

TEST(Settings, WrongDescriptionsAreRefused) {
  const struct {
    const char* json;
    const char* message;
  } cases[] = {
      {"[]", "not a JSON object"},
      {R"({"action": "P"})", "'settings' must be an array"},
      {R"({"action": "P", "settings": [], "first": "x"})", "'first' names no setting"},
      {R"({"action": "P", "settings": [], "colour": "red"})", "'colour' is unknown"},
      {R"({"action": "P", "settings": [{"key": "a", "type": "colour", "title": "", "help": ""}]})", "not a type"},
      {R"({"action": "P", "settings": [{"key": "a", "type": "url", "title": "", "help": "", "base": "me"}]})",
       "'base'"},
      {R"({"action": "P", "settings": [], "command": "Two words"})", "cannot be a command's name"},
  };
  for (const auto& each : cases) {
    EXPECT_THAT(ErrorOf([&] { SettingsDescription::FromJson(each.json, "of a test"); }), HasSubstr(each.message));
  }
}

TEST(Urls, AreLookedAt) {
  const struct {
    const char* url;
    const char* error;
    const char* warning;
    UrlUse use = UrlUse::kBaseOfViewers;
  } cases[] = {
      {"https://example.org/manual/", "", ""},
      {"file:///srv/docs/", "", ""},
      {"https://example.org/a", "", "\".../ach.html\""},
      {"https://example.org", "", "does not end in \"/\""},
      {"https://example.org/?a=/", "", "no '?'"},
      {"https://example.org/a", "", "\"ch.html\" becomes \"https://example.org/ch.html\"", UrlUse::kBaseOfAction},
      {"https://example.org/?a=/", "", "\"https://example.org/ch.html\"", UrlUse::kBaseOfAction},
      {"https://example.org/a", "", "", UrlUse::kOther},
      {"ftp://example.org/", "", ""},
      {"gopher://example.org/", "", "scheme 'gopher:'"},
      {"https://me:secret@example.org/", "", "password"},
      {"https://b\xC3\xBC"
       "cher.example/\xC3\xA4/",
       "", "written as https://b%C3%BCcher.example/%C3%A4/"},
      {"example.org/manual/", "no scheme", ""},
      {"C:\\docs\\", "path on a drive", ""},
      {"C:/docs/", "path on a drive", ""},
      {"https://example.org/a b/", "write a space as %20", ""},
      {"https://example.org/\"a\"/", "the character \"", ""},
      {"https:\\\\example.org\\", "the character \\", ""},
      {"https://example.org/%zz/", "two hexadecimal digits", ""},
      {"https:///path/", "names no host", ""},
  };
  for (const auto& each : cases) {
    const UrlCheck check = CheckUrl(QString::fromUtf8(each.url), each.use);
    EXPECT_EQ(check.error.isEmpty(), each.error[0] == '\0') << each.url << check.error.toStdString();
    EXPECT_THAT(check.error.toStdString(), HasSubstr(each.error)) << each.url;
    EXPECT_EQ(check.warnings.isEmpty(), each.warning[0] == '\0') << each.url;
    EXPECT_THAT(check.warnings.join('\n').toStdString(), HasSubstr(each.warning)) << each.url;
  }
}

TEST(Templates, AreFilledFromTheFilesPath) {
  const struct {
    const char* text;
    const char* path;
    const char* filled;
  } cases[] = {
      {"https://e.org/{folder}/", "a/b c/d.pdf", "https://e.org/a/b%20c/"},
      {"https://e.org/{folder}/", "d.pdf", "https://e.org/"},
      {"{folder}/{stem}#{name}", "d.x.pdf", "d.x#d.x.pdf"},
      {"https://e.org/{path}", "a%/\xC3\xA4#?.pdf", "https://e.org/a%25/%C3%A4%23%3F.pdf"},
      {"{{{stem}}}", ".pdf", "{.pdf}"},
  };
  for (const auto& each : cases) {
    const PathTemplate filler(QString::fromUtf8(each.text), PathTemplate::Encoding::kUrl);
    EXPECT_EQ(filler.Fill(each.path).toStdString(), each.filled);
  }
  EXPECT_EQ(PathTemplate("{folder}", PathTemplate::Encoding::kPlain).Fill("a b/c.pdf"), "a b");
  for (const char* wrong : {"{dir}", "{folder", "folder}", "{}"}) {
    EXPECT_NE(ErrorOf([&] { PathTemplate(wrong, PathTemplate::Encoding::kUrl); }), "") << wrong;
  }
}

}  // namespace
