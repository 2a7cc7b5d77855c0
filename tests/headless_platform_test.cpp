// The headless toolkit: its clock, timers, queued input and boxes.
#include "platform/headless/headless_platform.h"

#include <gtest/gtest.h>

#include <vector>

namespace quibra {
namespace {

struct Fixture {
  SimDesktop desktop;
  HeadlessPlatform platform{desktop};
  toolkit::Form form{platform, "Form1", {}};
  std::vector<std::int64_t> ticks;
  toolkit::Timer& timer = form.AddTimer("T", 100, true);
  Fixture() {
    timer.onTick = [this] { ticks.push_back(platform.NowMs()); };
    platform.Show(form);
  }
};

TEST(HeadlessPlatform, TimersTickOnTheVirtualClock) {
  Fixture f;
  f.platform.Advance(350);
  EXPECT_EQ(f.ticks, (std::vector<std::int64_t>{100, 200, 300}));
  // Disabled, nothing; enabled again, the countdown starts afresh.
  f.timer.SetEnabled(false);
  f.platform.Advance(200);
  f.timer.SetEnabled(true);  // at 550
  f.platform.Advance(120);
  EXPECT_EQ(f.ticks.back(), 650);
  // Enabling an enabled timer changes nothing; a new interval restarts it.
  f.timer.SetEnabled(true);
  f.timer.SetInterval(1000);  // at 670
  f.platform.Advance(1000);
  EXPECT_EQ(f.ticks.back(), 1670);
  f.timer.SetInterval(0);
  const std::size_t before = f.ticks.size();
  f.platform.Advance(5000);
  EXPECT_EQ(f.ticks.size(), before) << "interval 0 never ticks";
}

TEST(HeadlessPlatform, ALateTickIsNotMadeUpFor) {
  Fixture f;
  int nested = 0;
  f.timer.onTick = [&] {
    f.ticks.push_back(f.platform.NowMs());
    if (nested++ == 0) f.platform.Wait(450);  // a handler that takes long
  };
  f.platform.Advance(1000);
  // The first tick at 100 waits to 550 (ticking inside), then ticks go on
  // from there at the interval, with no burst of missed ones.
  for (std::size_t i = 1; i < f.ticks.size(); ++i) EXPECT_GE(f.ticks[i] - f.ticks[i - 1], 100);
  EXPECT_EQ(f.platform.NowMs(), 1000);
}

TEST(HeadlessPlatform, CheckBoxStateFromCodeRunsItsClickHandling) {
  Fixture f;
  toolkit::Control& box = f.form.Add(toolkit::ControlKind::CheckBox, "Check1", {});
  std::vector<bool> clicks;
  box.onClick = [&](bool byUser) { clicks.push_back(byUser); };
  box.SetValue(1);
  box.SetValue(1);  // no change, no click
  f.platform.QueueClick(box);
  f.platform.RunQueued();
  EXPECT_EQ(clicks, (std::vector<bool>{false, true}));
  EXPECT_EQ(box.Value(), 0) << "the user's click toggled it";
  box.SetEnabled(false);
  f.platform.QueueClick(box);
  f.platform.RunQueued();
  EXPECT_EQ(clicks.size(), 2u) << "a disabled control takes no click";
}

TEST(HeadlessPlatform, BoxesAreRecordedAndAnsweredAsScripted) {
  Fixture f;
  f.platform.answers = {toolkit::Answer::Cancel};
  EXPECT_EQ(f.platform.MessageBox("a", toolkit::Buttons::OkCancel), toolkit::Answer::Cancel);
  EXPECT_EQ(f.platform.MessageBox("b", toolkit::Buttons::YesNo), toolkit::Answer::Yes);
  f.platform.inputs = {std::string("C:\\x.exe")};
  EXPECT_EQ(f.platform.InputBox("path?", "t"), "C:\\x.exe");
  EXPECT_EQ(f.platform.InputBox("path?", "t"), std::nullopt) << "Cancel when nothing is scripted";
  ASSERT_EQ(f.platform.boxes.size(), 4u);
  EXPECT_EQ(f.platform.boxes[1].text, "b");
  EXPECT_TRUE(f.platform.boxes[2].input);
  // The program ends at once, from wherever it is.
  f.form.onUnload = [&] { f.platform.EndProgram(); };
  f.platform.QueueClose(f.form);
  EXPECT_THROW(f.platform.RunQueued(), ProgramEnded);
  EXPECT_TRUE(f.platform.Ended());
}

}  // namespace
}  // namespace quibra
