# The settings panel and the invitation entry on the shipped content, headless
# (tests/SettingsHeadless.cmake): the channel run, then the offline platform's invitations.
add_test(NAME Cli.TheSettingsPanelSwitchesSavesAndClearsOnTheChannel
  COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:wuxia-idle> -DSAVE_TOOL=$<TARGET_FILE:wuxia-save>
          "-DFIXTURES=${CMAKE_CURRENT_SOURCE_DIR}/fixtures/panels/settings/cli"
          "-DDATA_DIR=${CMAKE_CURRENT_BINARY_DIR}/cli-data/settings/data" -P "${CMAKE_CURRENT_SOURCE_DIR}/SettingsHeadless.cmake")
set_tests_properties(Cli.TheSettingsPanelSwitchesSavesAndClearsOnTheChannel PROPERTIES ENVIRONMENT "${WUXIA_TEST_ENV}")
