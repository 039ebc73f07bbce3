/*
 * Checks that property list XML becomes a tree of PlistValue and that values convert, fall back to
 * defaults and keep their order as callers expect. Most tests put a body through wrap and
 * parsePlist and then read it by key or index. Refused input gives an empty optional and one
 * warning that names the source. The asset tests at the end go through loadPlist instead, with the
 * shared AssetRoot pointed at a scratch folder, and look at the list of missing assets.
 */
#include "engine/io/plist.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/io/asset_root.h"
#include "tests/engine/io/scratch_dir.h"

namespace tb {
namespace {

using Type = PlistValue::Type;

std::string wrap(const std::string& body) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">)" +
           body + "</plist>\n";
}

// Builds the long inputs for the limit tests; with times at 0 the result is an empty text.
std::string repeated(const std::string& part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += part;
    return out;
}

PlistValue parseOk(const std::string& body) {
    auto v = parsePlist(wrap(body), "fixture.plist");
    // EXPECT is used because an ASSERT can only leave a function returning void. After a failure
    // the caller gets an empty PlistValue and its own checks go on without a crash.
    EXPECT_TRUE(v.has_value()) << body;
    return v.value_or(PlistValue());
}

class PlistTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogQuiet(true);
        Trace::get().clear();
    }
};

TEST_F(PlistTest, ReadsEveryValueType) {
    PlistValue root = parseOk(R"(<dict>
        <key>name</key><string>Tool &amp; Complete</string>
        <key>count</key><integer>-42</integer>
        <key>speed</key><real>12.5</real>
        <key>on</key><true/>
        <key>off</key><false/>
        <key>blob</key><data>
            AP8A
            /w==
        </data>
        <key>made</key><date>2019-05-01T10:00:00Z</date>
        <key>list</key><array><integer>1</integer><string>two</string><array/></array>
        <key>body</key><dict>
            <key>anchorpoint</key><string>{0.5,0.25}</string>
            <key>fixtures</key><array><dict><key>density</key><real>2</real></dict></array>
        </dict>
    </dict>)");

    ASSERT_EQ(root.type(), Type::Dictionary);
    EXPECT_EQ(root.size(), 9u);
    EXPECT_EQ(root["name"].type(), Type::String);
    EXPECT_EQ(root["name"].asString(), "Tool & Complete");
    EXPECT_EQ(root["count"].type(), Type::Integer);
    EXPECT_EQ(root["count"].asInt(), -42);
    EXPECT_EQ(root["speed"].type(), Type::Real);
    EXPECT_DOUBLE_EQ(root["speed"].asDouble(), 12.5);
    EXPECT_EQ(root["on"].type(), Type::Boolean);
    EXPECT_TRUE(root["on"].asBool());
    // The default is the opposite of the stored value, so false can only have come from the
    // element.
    EXPECT_FALSE(root["off"].asBool(true));
    EXPECT_EQ(root["blob"].type(), Type::Data);
    // The data is split over two indented lines: AP8A decodes to 00 ff 00 and /w== to ff, so white
    // space inside the element must be skipped.
    EXPECT_EQ(root["blob"].asData(), (PlistValue::Bytes{0x00, 0xff, 0x00, 0xff}));
    EXPECT_EQ(root["made"].type(), Type::Date);
    EXPECT_EQ(root["made"].asString(), "2019-05-01T10:00:00Z");

    const PlistValue& list = root["list"];
    ASSERT_EQ(list.type(), Type::Array);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].asInt(), 1);
    EXPECT_EQ(list[1].asString(), "two");
    EXPECT_EQ(list[2].type(), Type::Array);
    EXPECT_EQ(list[2].size(), 0u);

    EXPECT_EQ(root["body"]["anchorpoint"].asString(), "{0.5,0.25}");
    EXPECT_FLOAT_EQ(root["body"]["fixtures"][0]["density"].asFloat(), 2.0f);
    EXPECT_TRUE(Trace::get().ofKind("log").empty());
}

TEST_F(PlistTest, NumbersConvertBetweenTypes) {
    struct Case {
        const char* element;
        int64_t asInt64;
        int asInt;
        double asDouble;
        bool asBool;
    };
    // An integer too wide for int keeps its low 32 bits: 4294967295 is 32 one bits and reads as
    // -1. A real out of range is clamped to the nearest limit instead, and a real within range
    // loses its fraction toward zero, so -2.75 gives -2.
    const Case cases[] = {
        {"<integer>3</integer>", 3, 3, 3.0, true},
        {"<integer> 7 </integer>", 7, 7, 7.0, true},
        {"<integer/>", 0, 0, 0.0, false},
        {"<integer></integer>", 0, 0, 0.0, false},
        {"<integer>+5</integer>", 5, 5, 5.0, true},
        {"<integer>0.5</integer>", 0, 0, 0.5, true}, // a tool wrote a fraction into an <integer>
        {"<integer>4294967295</integer>", 4294967295, -1, 4294967295.0, true}, // all-bits mask
        {"<real>2.75</real>", 2, 2, 2.75, true},
        {"<real>-2.75</real>", -2, -2, -2.75, true},
        {"<real/>", 0, 0, 0.0, false},
        {"<real>1e30</real>", INT64_MAX, INT32_MAX, 1e30, true}, // saturates instead of overflowing
        {"<real>-1e30</real>", INT64_MIN, INT32_MIN, -1e30, true},
        {"<true/>", 1, 1, 1.0, true},
        {"<false/>", 0, 0, 0.0, false},
        {"<string>12</string>", 12, 12, 12.0, true},
        {"<string> 1.5 </string>", 1, 1, 1.5, true},
        {"<string>YES</string>", 1, 1, 1.0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        // v must be a copy: the parsed root is a temporary that is gone after this statement, and
        // a reference into it would dangle.
        PlistValue v = parseOk(std::string("<dict><key>v</key>") + c.element + "</dict>")["v"];
        // No row expects 99, so a result equal to the default would show that the conversion did
        // not happen. For asBool the default is the opposite of the expected value.
        EXPECT_EQ(v.asInt64(99), c.asInt64);
        EXPECT_EQ(v.asInt(99), c.asInt);
        EXPECT_DOUBLE_EQ(v.asDouble(99), c.asDouble);
        EXPECT_FLOAT_EQ(v.asFloat(99), static_cast<float>(c.asDouble));
        EXPECT_EQ(v.asBool(!c.asBool), c.asBool);
    }
}

TEST_F(PlistTest, MissingOrUnconvertibleValuesGiveTheDefault) {
    PlistValue root = parseOk(R"(<dict>
        <key>word</key><string>abc</string>
        <key>list</key><array><integer>1</integer></array>
        <key>blob</key><data>AA==</data>
    </dict>)");
    // Lookups return references even for an absent key or an index past the end, so they can be
    // chained without a check between the steps. The last entry uses an index on a dictionary,
    // which also finds nothing.
    const PlistValue* readsAsDefault[] = {
        &root["absent"], &root["absent"]["deeper"][3], &root["list"][1], &root["word"], &root["list"],
        &root["blob"],   &root["word"]["x"],           &root[0],
    };
    for (const PlistValue* v : readsAsDefault) {
        EXPECT_EQ(v->asInt(7), 7);
        EXPECT_FLOAT_EQ(v->asFloat(2.5f), 2.5f);
        EXPECT_TRUE(v->asBool(true));
        // Only the array has a size here; text and data report 0 although they hold something.
        EXPECT_EQ(v->size(), v == &root["list"] ? 1u : 0u);
    }
    EXPECT_EQ(root["absent"].asString("fallback"), "fallback");
    EXPECT_TRUE(root["absent"].isNone());
    EXPECT_FALSE(root.contains("absent"));
    EXPECT_TRUE(root["word"].asData().empty());
    EXPECT_EQ(root["list"].asString("not text"), "not text");
}

TEST_F(PlistTest, NumbersAndBooleansReadAsText) {
    PlistValue root = parseOk(R"(<dict><key>i</key><integer>-3</integer><key>r</key><real>0.1</real>
        <key>b</key><true/></dict>)");
    EXPECT_EQ(root["i"].asString(), "-3");
    // The real comes back as the short text 0.1 and not with the digits of its nearest binary
    // value.
    EXPECT_EQ(root["r"].asString(), "0.1");
    EXPECT_EQ(root["b"].asString(), "true");
}

TEST_F(PlistTest, DictionaryKeepsFileOrderAndTheLastValueOfARepeatedKey) {
    PlistValue root = parseOk(R"(<dict>
        <key>zebra</key><integer>1</integer>
        <key>apple</key><integer>2</integer>
        <key>zebra</key><integer>3</integer>
        <key>mango</key><integer>4</integer>
    </dict>)");
    ASSERT_EQ(root.size(), 3u);
    // The repeated key keeps the place of its first appearance but takes the last value, 3, so
    // there are three entries and not four.
    EXPECT_EQ(root.entries()[0].first, "zebra");
    EXPECT_EQ(root.entries()[1].first, "apple");
    EXPECT_EQ(root.entries()[2].first, "mango");
    EXPECT_EQ(root["zebra"].asInt(), 3);
}

// Once every key added scanned all before it: 200,000 keys froze the title for half a minute.
TEST_F(PlistTest, DictionaryAtTheValueLimitReadsWithItsRepeatedKey) {
    std::string xml = "<dict><key>k0</key><integer>-1</integer>";
    // The loop adds k1 to k99997, that is 99,997 keys; with k0 the dictionary has 99,998 entries.
    // The second k0 replaces a value but still counts as one that was read, which brings the total
    // to the limit of 100,000.
    for (int i = 1; i < 99998; ++i)
        xml += "<key>k" + std::to_string(i) + "</key><integer>" + std::to_string(i) + "</integer>";
    xml += "<key>k0</key><integer>0</integer></dict>"; // the root and 99,999 values in all
    PlistValue root = parseOk(xml);
    ASSERT_EQ(root.size(), 99998u);
    EXPECT_EQ(root.entries()[0].first, "k0");
    EXPECT_EQ(root["k0"].asInt(), 0);
    EXPECT_EQ(root.entries()[99997].first, "k99997");
    EXPECT_EQ(root["k99997"].asInt(), 99997);
}

TEST_F(PlistTest, StringTextIsKeptExactly) {
    PlistValue root = parseOk("<dict><key>space</key><string> </string><key>empty</key><string/>"
                              "<key>cdata</key><string><![CDATA[a<b]]></string>"
                              "<key>lines</key><string>one\ntwo</string></dict>");
    // A lone space must survive in a string, although white space around a number is dropped.
    EXPECT_EQ(root["space"].asString(), " ");
    EXPECT_EQ(root["empty"].type(), Type::String);
    // An empty string is a value in its own right, so the default "x" is not used.
    EXPECT_EQ(root["empty"].asString("x"), "");
    EXPECT_EQ(root["cdata"].asString(), "a<b");
    EXPECT_EQ(root["lines"].asString(), "one\ntwo");
}

TEST_F(PlistTest, RootWithoutWrapperOrContent) {
    auto bare = parsePlist("<dict><key>a</key><integer>5</integer></dict>", "bare.plist");
    ASSERT_TRUE(bare.has_value());
    EXPECT_EQ((*bare)["a"].asInt(), 5);

    auto empty = parsePlist(wrap(""), "empty.plist");
    ASSERT_TRUE(empty.has_value());
    // A list without content is valid: the optional is filled and holds a value of no type, which
    // keeps it apart from refused input.
    EXPECT_TRUE(empty->isNone());
    EXPECT_EQ(empty->size(), 0u);
}

TEST_F(PlistTest, MalformedInputIsRefusedNamingTheSource) {
    const std::string deep = repeated("<array>", 1000) + repeated("</array>", 1000);
    // The two limit cases go just past the edge. The root array and 100,000 children make 100,001
    // values, and 16 MiB of spaces exceed the size limit once the wrapper is added.
    const std::pair<const char*, std::string> cases[] = {
        {"broken XML", wrap("<dict><key>a</key><integer>1</integer>")},
        {"not XML at all", "{\"json\": true}"},
        {"nothing", ""},
        {"unknown element", wrap("<dict><key>a</key><number>1</number></dict>")},
        {"key without value", wrap("<dict><key>a</key></dict>")},
        {"key followed by key", wrap("<dict><key>a</key><key>b</key><integer>1</integer></dict>")},
        {"value without key", wrap("<dict><integer>1</integer></dict>")},
        {"integer that is not a number", wrap("<dict><key>a</key><integer>ten</integer></dict>")},
        {"real that is not a number", wrap("<array><real>1.5.5</real></array>")},
        {"data that is not base64", wrap("<dict><key>a</key><data>*not*</data></dict>")},
        {"hostile nesting", wrap(deep)},
        {"more values than the limit", wrap("<array>" + repeated("<true/>", 100000) + "</array>")},
        {"larger than the limit", wrap(std::string(16 * 1024 * 1024, ' '))},
    };
    for (const auto& [what, xml] : cases) {
        SCOPED_TRACE(what);
        Trace::get().clear();
        EXPECT_FALSE(parsePlist(xml, "Broken_Particle.plist").has_value());
        auto logs = Trace::get().ofKind("log");
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_EQ(logs[0]["level"], "warning");
        EXPECT_NE(logs[0]["message"].get<std::string>().find("Broken_Particle.plist"), std::string::npos);
    }
}

TEST_F(PlistTest, SetAddsOrReplacesInPlace) {
    PlistValue v;
    // The first set turns the empty value into a dictionary. Setting "b" again changes its value
    // and type but leaves it in front of "a".
    v.set("b", PlistValue::integer(1));
    v.set("a", PlistValue::string("x"));
    v.set("b", PlistValue::real(2.5));
    ASSERT_EQ(v.type(), Type::Dictionary);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v.entries()[0].first, "b");
    EXPECT_DOUBLE_EQ(v["b"].asDouble(), 2.5);
}

class PlistAssetTest : public PlistTest {
protected:
    void SetUp() override {
        // This override hides the one in PlistTest, so it must be called here to keep the log
        // quiet and the trace empty.
        PlistTest::SetUp();
        // AssetRoot is shared by the whole process. The old directory is kept so that TearDown can
        // put it back, or later tests would look for assets in a scratch folder.
        previousRoot = AssetRoot::get().directory();
        AssetRoot::get().setDirectory(scratch.path().string());
        AssetRoot::get().clearMissing();
    }
    void TearDown() override {
        AssetRoot::get().setDirectory(previousRoot);
        // Clears what this test recorded as missing, so it does not show up in the next one.
        AssetRoot::get().clearMissing();
    }
    test::ScratchDir scratch;
    std::string previousRoot;
};

TEST_F(PlistAssetTest, LoadsFromTheAssetRoot) {
    scratch.write("fx/Leaf.plist", wrap("<dict><key>maxParticles</key><integer>40</integer></dict>"));
    auto v = loadPlist("fx/Leaf.plist");
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ((*v)["maxParticles"].asInt(), 40);
    EXPECT_TRUE(AssetRoot::get().missingAssets().empty());
}

TEST_F(PlistAssetTest, MissingAndMalformedFilesAreReportedAsUnusableAssets) {
    scratch.write("Broken.plist", "<plist><dict><key>a</key>");
    EXPECT_FALSE(loadPlist("Nowhere.plist").has_value());
    EXPECT_FALSE(loadPlist("Broken.plist").has_value());
    // Asking for the same broken file twice must leave a single entry and a single trace record.
    // The "../" path is listed on its own, under the name it was asked for.
    EXPECT_FALSE(loadPlist("Broken.plist").has_value());
    EXPECT_FALSE(loadPlist("../Broken.plist").has_value());
    EXPECT_EQ(AssetRoot::get().missingAssets(),
              (std::vector<std::string>{"Nowhere.plist", "Broken.plist", "../Broken.plist"}));
    auto records = Trace::get().ofKind("missing_asset");
    ASSERT_EQ(records.size(), 3u);
    // Record 1 belongs to Broken.plist, which exists but cannot be parsed, so its reason has to
    // speak of the property list.
    EXPECT_NE(records[1]["reason"].get<std::string>().find("property list"), std::string::npos);
}

} // namespace
} // namespace tb
