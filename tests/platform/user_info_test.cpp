// A server address as the log shows it: never with the password it may carry.
#include <gtest/gtest.h>

#include "platform/UserInfo.h"

namespace {

TEST(UserInfo, IsLeftOutOfTheAddressAndNothingElseIs) {
  const struct {
    const char* address;
    const char* shown;
  } cases[] = {
      {"ftp://bob:s3cret@127.0.0.1:2121", "ftp://127.0.0.1:2121"},
      {"ftp://bob:s3cret@host/QLX3742/", "ftp://host/QLX3742/"},
      {"bob:s3cret@ftp.example.com", "ftp.example.com"},
      {"ftp://a@b:p@ss@host", "ftp://host"},        // the last "@" ends the user information
      {"ftp://host/folder@name", "ftp://host/folder@name"},  // an "@" in the path is the path's
      {"ftp.brantoke.com", "ftp.brantoke.com"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(withoutUserInfo(c.address), QString(c.shown)) << c.address;
}

}  // namespace
