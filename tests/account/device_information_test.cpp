/*
 * Checks the information page and the helpers on it against a device whose network, system text
 * and process starts the test controls. A test sets the device first and then calls open, which
 * loads the scene and runs one frame; after that the texts on the canvas show what the page made
 * of the device. The last test calls the components' operations by name and looks at the log, the
 * recorded process starts and the engine's quit request.
 */
#include <gtest/gtest.h>

#include "account/device_information.h"
#include "account/keyboards.h"
#include "account_world.h"

namespace {

using accounttest::AccountWorld;
using platform::InterfaceAddress;
using platform::NetworkInterface;
using platform::Reachability;
using Family = InterfaceAddress::Family;

struct DeviceInformationTest : ::testing::Test, AccountWorld {
    // The path must name an object with a UIText; neither step is checked for null.
    std::string text(const char* path) { return scene().findPath(path)->getComponent<platform::UIText>()->text; }
    void open() {
        ASSERT_TRUE(load("Information")) << lastError;
        frames(1);
    }
};

TEST_F(DeviceInformationTest, ShowsTheFirstIPv4AddressTheNetworkAndTheSystem) {
    struct Row {
        const char* name;
        std::vector<NetworkInterface> interfaces;
        Reachability reach;
        const char* ip;
        const char* network;
    };
    const Row rows[] = {
        {"IPv6 only first, then an IPv4 address",
         {{"eth0", true, {{Family::IPv6, "fe80::1"}}}, {"wlan0", true, {{Family::IPv6, "fe80::2"}, {Family::IPv4, "192.168.1.5"}}}},
         Reachability::ViaLocalNetwork, "192.168.1.5", "網路：WiFi連接中"},
        {"an interface without IPv4 is passed over",
         {{"tun0", false, {{Family::IPv4, "10.8.0.1"}}}, {"rmnet0", true, {{Family::IPv4, "100.64.0.7"}}}},
         Reachability::ViaCarrier, "100.64.0.7", "網路：移動網路連接中"},
        {"a loopback address found first is shown",
         {{"lo", true, {{Family::IPv4, "127.0.0.1"}}}, {"wlan0", true, {{Family::IPv4, "192.168.1.5"}}}},
         Reachability::NotReachable, "127.0.0.1", "網路：無連接網路"},
        {"no addresses at all first",
         {{"eth0", true, {}}, {"wlan0", true, {{Family::IPv4, "192.168.1.9"}, {Family::IPv4, "192.168.1.10"}}}},
         Reachability::ViaLocalNetwork, "192.168.1.9", "網路：WiFi連接中"},
        {"a wired network has its own text",
         {{"eth0", true, {{Family::IPv4, "10.0.0.2"}}}}, Reachability::ViaWiredNetwork, "10.0.0.2", "網路：有線網路連接中"},
    };
    device.setOsDescription("Linux 6.1.0 x86_64");
    for (const Row& row : rows) {
        // The device has to be set before open, and the scene is loaded anew for each row so that
        // no text is left from the row before.
        device.setInterfaces(row.interfaces);
        device.setReachability(row.reach);
        open();
        EXPECT_EQ(text("Canvas/IP"), row.ip) << row.name;
        EXPECT_EQ(text("Canvas/Network"), row.network) << row.name;
        EXPECT_EQ(text("Canvas/System"), "Linux 6.1.0 x86_64") << row.name;
    }
}

TEST_F(DeviceInformationTest, WithoutAnIPv4AddressTheTextsStayAsTheSceneMadeThem) {
    // One interface has only IPv6 and the other has no address at all. The network and system
    // texts stay untouched too, not just the address.
    device.setInterfaces({{"eth0", true, {{Family::IPv6, "fe80::1"}}}, {"wlan0", false, {}}});
    open();
    EXPECT_EQ(text("Canvas/IP"), "-");
    EXPECT_EQ(text("Canvas/Network"), "網路：");
    EXPECT_EQ(text("Canvas/System"), "-");
    EXPECT_FALSE(component<Information>("Page").GetIP());
}

TEST_F(DeviceInformationTest, KeyboardButtonsOnlySaySoHereAndQuitEndsTheGame) {
    open();
    auto& page = *scene().findPath("Page");
    for (const char* op : {"Show", "ShowShow", "ShowTouchKeyboard", "HideTouchKeyboard"}) {
        log.clear();
        bool called = false;
        // Stops invoking at the first component that knows the operation, so the single log line
        // expected below comes from one call.
        for (auto& c : page.components()) called = called || c->invoke(op);
        EXPECT_TRUE(called) << op;
        ASSERT_EQ(log.lines().size(), 1u) << op;
        EXPECT_NE(log.lines()[0].find("the Windows on-screen keyboards are not on this platform"), std::string::npos);
    }
    EXPECT_TRUE(device.startedProcesses.empty());
    EXPECT_TRUE(device.openedUrls.empty());

    // The process start never goes through a shell: the argument text arrives as one word.
    EXPECT_TRUE(component<showkeyboard>("Page").ExternalCall("/usr/bin/prog", "a b; c", false));
    ASSERT_EQ(device.startedProcesses.size(), 1u);
    EXPECT_EQ(device.startedProcesses[0].args, std::vector<std::string>{"a b; c"});

    // Checked before the call as well, so that the quit can only come from ProcessStart.
    EXPECT_FALSE(engine.quitRequested());
    component<ProcessStar>("Page").invoke("ProcessStart");
    EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
