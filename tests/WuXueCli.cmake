# The shipped martial-arts page and imprint bench by automation: the page opened from its tab,
# one upgrade paid in silver; the bench imprints the default art (tests/WuXueHeadless.cmake).
add_test(NAME Cli.TheMartialArtsPageUpgradesAndTheBenchImprints
  COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:wuxia-idle> -DSAVE_TOOL=$<TARGET_FILE:wuxia-save>
          "-DFIXTURES=${CMAKE_CURRENT_SOURCE_DIR}/fixtures/data/cli"
          "-DPAGE=${CMAKE_CURRENT_SOURCE_DIR}/fixtures/wuxue/cli/page.script"
          "-DIMPRINT=${CMAKE_CURRENT_SOURCE_DIR}/fixtures/wuxue/cli/imprint.script"
          "-DDATA_DIR=${CMAKE_CURRENT_BINARY_DIR}/cli-data/wuxue/data" -P "${CMAKE_CURRENT_SOURCE_DIR}/WuXueHeadless.cmake")
set_tests_properties(Cli.TheMartialArtsPageUpgradesAndTheBenchImprints PROPERTIES ENVIRONMENT "${WUXIA_TEST_ENV}")
