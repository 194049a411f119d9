/*
 * Checks that a service can be looked up from its registration until that registration is reset,
 * replaced or destroyed, for both the Services and the DataServices registry. The lookups return
 * the registered object's address, so the stubs need little behaviour and the tests mostly compare
 * pointers. The registrations here are locals or members, so they end with their scope or owner
 * and do not reach the next test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/DataServices.h"
#include "framework/Services.h"

using namespace GameFrame;

namespace {

struct Report : IReportService {
  void Reportclient_error(int, const std::string&) override {}
  void ReportSaveUserData(const std::string&) override {}
};

// An owner that registers itself for its lifetime, as a manager of a higher layer does.
struct OwnedReport : Report {
  // As a member of the derived struct it is destroyed before the Report base, so the lookup stops
  // returning this object before its base goes.
  ServiceRegistration registration = Services::Register<IReportService>(*this);
};

struct Login : ILoginService {
  // Differs from the 10 that AccountType() gives with no login registered, so a test can tell the
  // two sources apart.
  int AccountType() override { return 12; }
};

struct OwnedLogin : Login {
  ServiceRegistration registration = DataServices::Register<ILoginService>(*this);
};

TEST(Services, ARegistrationLastsUntilItEndsOrItsOwnerIsDestroyed) {
  Report a, b;
  {
    ServiceRegistration ra = Services::Register<IReportService>(a);
    EXPECT_EQ(Services::Report(), &a);
    EXPECT_TRUE(ra.Active());
    ra.Reset();
    EXPECT_EQ(Services::Report(), nullptr);
    EXPECT_FALSE(ra.Active());
  }
  {
    // A later registration replaces the earlier; ending the earlier leaves it.
    ServiceRegistration ra = Services::Register<IReportService>(a);
    ServiceRegistration rb = Services::Register<IReportService>(b);
    EXPECT_EQ(Services::Report(), &b);
    // Being replaced already ends ra, so its Reset must not clear the slot that b now holds.
    EXPECT_FALSE(ra.Active());
    ra.Reset();
    EXPECT_EQ(Services::Report(), &b);
    // Moved, the registration still ends once.
    ServiceRegistration moved = std::move(rb);
    // At scope end moved is destroyed first, then the emptied rb and ra, which must change
    // nothing.
    EXPECT_EQ(Services::Report(), &b);
  }
  EXPECT_EQ(Services::Report(), nullptr);
  {
    auto owner = std::make_unique<OwnedReport>();
    EXPECT_EQ(Services::Report(), owner.get());
    owner.reset();
    EXPECT_EQ(Services::Report(), nullptr);
  }
}

TEST(Services, EachConsumerHasItsOwnInterface) {
  struct Audio : IAudioService {} audio;
  struct Input : IInputService {} input;
  ServiceRegistration ra = Services::Register<IAudioService>(audio);
  EXPECT_EQ(Services::Audio(), &audio);
  EXPECT_EQ(Services::Input(), nullptr);
  EXPECT_EQ(Services::UI(), nullptr);
  ServiceRegistration ri = Services::Register<IInputService>(input);
  EXPECT_EQ(Services::Input(), &input);
}

TEST(DataServices, ARegistrationLastsUntilItEndsOrItsOwnerIsDestroyed) {
  EXPECT_EQ(DataServices::AccountType(), 10);
  {
    Login login;
    ServiceRegistration r = DataServices::Register<ILoginService>(login);
    EXPECT_EQ(DataServices::Login(), &login);
    EXPECT_TRUE(DataServices::IsUseServer());
  }
  EXPECT_EQ(DataServices::Login(), nullptr);
  EXPECT_FALSE(DataServices::IsUseServer());
  {
    auto owner = std::make_unique<OwnedLogin>();
    EXPECT_EQ(DataServices::AccountType(), 12);
    owner.reset();
    EXPECT_EQ(DataServices::AccountType(), 10);
  }
}

}  // namespace
