# Read by ctest after the discovered tests. Each of these runs an agent of the test user, and a
# second one at the same time would find the first one's session claimed and hand over to it.
set_tests_properties(AgentWindowTest.OtherProgramsReachTheAgentThroughItsWindow
                     UpdateReplacement.CmdSwapsTheExecutableAndKeepsTheNewBuildOnceItServes
                     PROPERTIES RESOURCE_LOCK agent_session)
