#include "shell/link_settings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The address and the package go into URLs as they are, so anything that would change the
// URL's meaning (a query, a path, spaces, control bytes) must be refused.
TEST(LinkSettings, ValuesThatWouldChangeTheUrlAreRefused) {
    struct Case {
        bool (*valid)(const std::string&);
        std::string value;
        bool expected;
    };
    const Case cases[] = {
        {tv::valid_feedback_address, "feedback@example.org", true},
        {tv::valid_feedback_address, "first.last+app-1@mail.example.org", true},
        {tv::valid_feedback_address, "a@b?subject=x", false},
        {tv::valid_feedback_address, "a&b@example.org", false},
        {tv::valid_feedback_address, "a=b@example.org", false},
        {tv::valid_feedback_address, "a%40b@example.org", false},
        {tv::valid_feedback_address, "a b@example.org", false},
        {tv::valid_feedback_address, "a@@example.org", false},
        {tv::valid_feedback_address, "@example.org", false},
        {tv::valid_feedback_address, "a@", false},
        {tv::valid_store_package, "org.example.trelvane", true},
        {tv::valid_store_package, "org_example.app2", true},
        {tv::valid_store_package, "org/example", false},
        {tv::valid_store_package, "org.example?x=1", false},
        {tv::valid_store_package, "", false},
        {tv::valid_store_package, std::string(201, 'a'), false},
        {tv::valid_web_address, "https://example.org/trelvane/privacy", true},
        {tv::valid_web_address, "http://example.org/p?lang=en&x=1", true},
        {tv::valid_web_address, "https://example.org/a b", false},
        {tv::valid_web_address, "https://example.org/\x1b[2J", false},
        {tv::valid_web_address, "https://example.org/\n", false},
        {tv::valid_web_address, "https://example.org/\x7f", false},
        {tv::valid_web_address, "ftp://example.org/", false},
        {tv::valid_web_address, "javascript:alert(1)", false},
        {tv::valid_web_address, "https://" + std::string(2000, 'a'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.valid(c.value), c.expected) << c.value;
}

} // namespace
