#include "platform/afx/file.h"

#include <gtest/gtest.h>

TEST(FileTest, Placeholder) { SUCCEED(); }
