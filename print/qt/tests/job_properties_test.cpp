/*
 * Checks that a page layout turned into job property text comes back unchanged, and that malformed
 * or impossible texts are refused.
 */
#include "print/qt/job_properties.h"

#include <gtest/gtest.h>

namespace vyx {
namespace {

TEST(JobProperties, ALayoutSurvivesItsTextAndBadTextsAreRefused) {
  // Four different margins, so that a swapped pair would show.
  const QPageLayout layout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(10, 20, 30, 40),
                           QPageLayout::Point);
  const std::string text = EncodeJobProperties(layout);
  const std::optional<QPageLayout> back = DecodeJobProperties(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pageSize().id(), QPageSize::Letter);
  EXPECT_EQ(back->orientation(), QPageLayout::Landscape);
  EXPECT_EQ(back->margins(QPageLayout::Point), QMarginsF(10, 20, 30, 40));
  // The last text is well formed but impossible: margins of 300 + 300 exceed the width of 595.
  for (const char* bad : {"", "size=1,2", "size=595,842;orientation=portrait", "size=x,842;orientation=portrait;margins=1,1,1,1",
                          "size=595,842;orientation=sideways;margins=1,1,1,1",
                          "size=595,842;orientation=portrait;margins=300,1,300,1"}) {
    EXPECT_FALSE(DecodeJobProperties(bad)) << bad;
  }
}

}  // namespace
}  // namespace vyx
