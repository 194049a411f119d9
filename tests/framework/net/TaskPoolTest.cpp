/*
 * Steps a task pool frame by frame and checks queue order, agent reuse, pausing, idle expiry and
 * shutdown. A scripted agent stands in for real work: it takes its answers to a start from a list
 * the test fills, and writes what the pool does to it into a log, where tasks also record their
 * clears. The fixture holds that log and the pool. A test adds agents and tasks, calls Update with
 * scaled and real seconds, then compares the counts, the waiting queue or the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/net/GameFrameTaskPool.h"

using namespace GameFrame;

namespace {

class FakeTask : public TaskBase {
 public:
  FakeTask(int32_t serial, int32_t priority, std::vector<std::string>* log) : log_(log) {
    Initialize(serial, priority, nullptr);
  }
  std::string Description() const override { return "task" + std::to_string(SerialId()); }
  // The entry is written before the base class clears the task, so it does not depend on what that
  // does to the serial.
  void Clear() override {
    log_->push_back("clear" + std::to_string(SerialId()));
    TaskBase::Clear();
  }

 private:
  std::vector<std::string>* log_;
};

// Answers what the test asks; records what the pool does to it.
class FakeAgent : public ITaskAgent<FakeTask> {
 public:
  FakeAgent(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
  float FreeWaitTimes() const override { return idle_; }
  // The agent just stores its idle time and does not advance it; the counting is left to the pool.
  void SetFreeWaitTimes(float s) override { idle_ = s; }
  FakeTask* Task() const override { return task_; }
  void Initialize() override { log_->push_back(name_ + ":init"); }
  // The task is stored before the answer is chosen, so Task() returns it whatever the answer,
  // until Reset. Answers are used up from the front, one per start; with none left the agent
  // accepts with CanResume.
  StartTaskStatus Start(FakeTask* t) override {
    task_ = t;
    log_->push_back(name_ + ":start" + std::to_string(t->SerialId()));
    StartTaskStatus s = answers.empty() ? StartTaskStatus::CanResume : answers.front();
    if (!answers.empty()) answers.erase(answers.begin());
    return s;
  }
  // Scaled time is ignored and real time is summed, which lets a test see how much time got
  // through to the agent.
  void Update(float, float real) override {
    realSeconds += real;
    log_->push_back(name_ + ":update");
  }
  void Reset() override { task_ = nullptr; }
  void Shutdown() override {
    ++shutdowns;
    log_->push_back(name_ + ":shutdown");
  }
  std::vector<StartTaskStatus> answers;
  float realSeconds = 0;
  int shutdowns = 0;

 private:
  std::string name_;
  std::vector<std::string>* log_;
  FakeTask* task_ = nullptr;
  float idle_ = 0;
};

class TaskPoolTest : public ::testing::Test {
 protected:
  // The pool owns the agent. The returned pointer is for scripting and inspecting it, and dangles
  // once the pool drops the agent through idle expiry or Shutdown.
  FakeAgent* Agent(const std::string& name) {
    auto a = std::make_unique<FakeAgent>(name, &log);
    FakeAgent* raw = a.get();
    pool.AddAgent(std::move(a));
    return raw;
  }
  void Task(int32_t serial, int32_t priority) { pool.AddTask(std::make_unique<FakeTask>(serial, priority, &log)); }
  std::vector<int32_t> Queue() const {
    std::vector<int32_t> out;
    for (const auto& i : pool.GetAllTaskInfos())
      if (i.Status == TaskStatus::Todo) out.push_back(i.SerialId);
    return out;
  }
  // Declared before the pool because members are destroyed in reverse order: agents and tasks
  // inside the pool hold raw pointers to this log.
  std::vector<std::string> log;
  GameFrameTaskPool<FakeTask> pool;
};

struct OrderCase {
  // Becomes part of the test's name, so it must be unique and hold just letters, digits and
  // underscores.
  const char* name;
  std::vector<std::pair<int32_t, int32_t>> added;  // serial, priority
  std::vector<int32_t> queue;
};

class TaskPoolOrder : public TaskPoolTest, public ::testing::WithParamInterface<OrderCase> {};

// No agent is added and no Update runs, so the tasks are still waiting and the queue shows where
// AddTask put them.
TEST_P(TaskPoolOrder, QueueOrder) {
  for (auto [s, p] : GetParam().added) Task(s, p);
  EXPECT_EQ(Queue(), GetParam().queue) << GetParam().name;
}

// In goes_behind_equal_higher, task 3 with priority 5 passes task 2 with 0 but stops behind task
// 1, which also has 5: the queue is 1, 3, 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaskPoolOrder,
    ::testing::Values(OrderCase{"equals_keep_arrival", {{1, 0}, {2, 0}, {3, 0}}, {1, 2, 3}},
                      OrderCase{"higher_overtakes_lower", {{1, 0}, {2, 0}, {3, 5}}, {3, 1, 2}},
                      OrderCase{"goes_behind_equal_higher", {{1, 5}, {2, 0}, {3, 5}}, {1, 3, 2}},
                      OrderCase{"lowest_at_the_end", {{1, 5}, {2, 3}, {3, -1}}, {1, 2, 3}}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(TaskPoolTest, AddAgentRejectsNullAndInitialises) {
  // The inner catch checks the text and rethrows, because EXPECT_THROW looks at the type alone.
  EXPECT_THROW(
      {
        try {
          pool.AddAgent(nullptr);
        } catch (const GameFrameException& e) {
          EXPECT_STREQ(e.what(), "Task agent is invalid.");
          throw;
        }
      },
      GameFrameException);
  Agent("a");
  EXPECT_EQ(log, std::vector<std::string>{"a:init"});
  EXPECT_EQ(pool.FreeAgentCount(), 1);
  EXPECT_EQ(pool.Capacity(), 20);
}

TEST_F(TaskPoolTest, TwoAgentsThreeTasksStartTwoAndKeepTheThird) {
  Agent("a");
  Agent("b");
  Task(1, 0);
  Task(2, 0);
  Task(3, 0);
  pool.Update(0.1f, 0.1f);
  EXPECT_EQ(pool.WorkingAgentCount(), 2);
  EXPECT_EQ(pool.FreeAgentCount(), 0);
  EXPECT_EQ(Queue(), std::vector<int32_t>{3});
  // A task counts as present both while it runs (1) and while it waits (3).
  EXPECT_TRUE(pool.HaveDownTask(1));
  EXPECT_TRUE(pool.HaveDownTask(3));
  EXPECT_FALSE(pool.HaveDownTask(9));
}

TEST_F(TaskPoolTest, HasToWaitKeepsThePlaceAndTheNextTaskGetsTheNextAgent) {
  FakeAgent* a = Agent("a");
  Agent("b");
  // One scripted refusal. The agent's next start falls back to CanResume, which is how it takes
  // task 3 in the same Update.
  a->answers = {StartTaskStatus::HasToWait};
  Task(1, 0);
  Task(2, 0);
  Task(3, 0);
  pool.Update(0, 0);
  // a refused 1 and went to the end of the free list; b took 2; a then took 3.
  EXPECT_EQ(Queue(), std::vector<int32_t>{1});
  auto infos = pool.GetAllTaskInfos();
  ASSERT_EQ(infos.size(), 3u);
  EXPECT_EQ(infos[0].SerialId, 2);
  EXPECT_EQ(infos[1].SerialId, 3);
  EXPECT_EQ(infos[0].Status, TaskStatus::Doing);
  EXPECT_EQ(infos[2].Description, "task1");
}

TEST_F(TaskPoolTest, DoneAndUnknownErrorAtStartClearTheTaskAtOnce) {
  FakeAgent* a = Agent("a");
  // One Update uses up the three answers: after Done and after UnknownError the agent is free
  // again at once and gets the next task, and it keeps the third.
  a->answers = {StartTaskStatus::Done, StartTaskStatus::UnknownError, StartTaskStatus::CanResume};
  Task(1, 0);
  Task(2, 0);
  Task(3, 0);
  pool.Update(0, 0);
  EXPECT_EQ(pool.WaitingTaskCount(), 0);
  EXPECT_EQ(pool.WorkingAgentCount(), 1);
  EXPECT_NE(std::find(log.begin(), log.end(), "clear1"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "clear2"), log.end());
}

TEST_F(TaskPoolTest, DoneTaskIsCollectedOnTheNextUpdate) {
  FakeAgent* a = Agent("a");
  Task(1, 0);
  pool.Update(0, 0);
  // Marking the task done frees nothing yet; the agent is released by the Update that follows.
  a->Task()->SetDone(true);
  pool.Update(0, 0);
  EXPECT_EQ(pool.WorkingAgentCount(), 0);
  EXPECT_EQ(pool.FreeAgentCount(), 1);
  EXPECT_EQ(log.back(), "clear1");
}

TEST_F(TaskPoolTest, ChangeTaskPriorityNoEffectCases) {
  Agent("a");
  Task(1, 0);
  Task(2, 0);
  Task(3, 0);
  pool.Update(0, 0);  // 1 runs
  pool.ChangeTaskPriority(1, 9);   // running
  pool.ChangeTaskPriority(42, 9);  // unknown
  pool.ChangeTaskPriority(3, 0);   // unchanged
  EXPECT_EQ(Queue(), (std::vector<int32_t>{2, 3}));
  // Raised from 0 to 1, task 3 overtakes task 2, which stays at 0.
  pool.ChangeTaskPriority(3, 1);
  EXPECT_EQ(Queue(), (std::vector<int32_t>{3, 2}));
}

TEST_F(TaskPoolTest, PausedPoolDoesNothing) {
  FakeAgent* a = Agent("a");
  Agent("idle");
  Task(1, 0);
  pool.Update(0, 0);
  pool.SetPaused(true);
  a->Task()->SetDone(false);
  Task(2, 0);
  // Cleared after the setup, so an entry found later can come from the paused Update alone.
  log.clear();
  // 500 seconds is past the 300 second idle limit, so a pool that was not paused would drop the
  // idle agent here.
  pool.Update(500, 500);
  EXPECT_TRUE(log.empty());  // no update, no start, no idle expiry
  EXPECT_EQ(pool.TotalAgentCount(), 2);
  EXPECT_EQ(a->realSeconds, 0);
}

TEST_F(TaskPoolTest, IdleAgentsExpireAtThreeHundredScaledSeconds) {
  FakeAgent* a = Agent("a");
  pool.Update(299, 0);
  EXPECT_EQ(a->shutdowns, 0);
  for (int i = 0; i < 100; ++i) pool.Update(0, 10);  // time scale 0: real time does not age agents
  EXPECT_EQ(pool.FreeAgentCount(), 1);
  // 299 + 1 makes exactly 300, so reaching the limit is enough to expire the agent. The pointer
  // must not be used after this call.
  pool.Update(1, 0);
  EXPECT_EQ(pool.FreeAgentCount(), 0);
  EXPECT_EQ(log.back(), "a:shutdown");
}

TEST_F(TaskPoolTest, RemoveTaskFreesARunningAgentAtOnce) {
  Agent("a");
  Task(1, 0);
  pool.Update(0, 0);
  // No Update follows, so the agent has to be back among the free ones when RemoveTask returns. A
  // second call with the same serial finds nothing and returns false.
  EXPECT_TRUE(pool.RemoveTask(1));
  EXPECT_EQ(pool.FreeAgentCount(), 1);
  EXPECT_EQ(pool.WorkingAgentCount(), 0);
  EXPECT_FALSE(pool.RemoveTask(1));
  Task(2, 0);
  EXPECT_TRUE(pool.RemoveTask(2));  // waiting
  EXPECT_EQ(pool.WaitingTaskCount(), 0);
}

TEST_F(TaskPoolTest, ShutdownShutsEveryAgentDownOnce) {
  Agent("a");
  Agent("b");
  Task(1, 0);
  Task(2, 0);
  pool.Update(0, 0);
  EXPECT_EQ(pool.GetAllTaskInfos().size(), 2u);
  pool.Shutdown();  // the agents are gone with it: count in the log
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:shutdown"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "b:shutdown"), 1);
  EXPECT_EQ(pool.TotalAgentCount(), 0);
  EXPECT_EQ(pool.WaitingTaskCount(), 0);
  EXPECT_TRUE(pool.GetAllTaskInfos().empty());
}

}  // namespace
