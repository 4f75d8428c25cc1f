# The button fixture (tests/fixtures/ui/ads) from its loading screen, on the offline platform:
# a tap on the advert button (no card held) plays an advert, the platform grants it at once
# and the button's notification writes its line.
set(WUXIA_ADS_FIXTURE_GEN "${CMAKE_CURRENT_BINARY_DIR}/fixture-assets/ads")
set(WUXIA_ADS_FIXTURE_TABLE_DIRS "${CMAKE_CURRENT_SOURCE_DIR}/fixtures/data/tables"
    "${CMAKE_CURRENT_SOURCE_DIR}/fixtures/ui/tables" "${CMAKE_CURRENT_SOURCE_DIR}/fixtures/ui/ads/tables")
set(ads_fixture_tables "")
foreach(d IN LISTS WUXIA_ADS_FIXTURE_TABLE_DIRS)
  file(GLOB t CONFIGURE_DEPENDS "${d}/*_cf.json")
  list(APPEND ads_fixture_tables ${t})
endforeach()
add_custom_command(
  OUTPUT "${WUXIA_ADS_FIXTURE_GEN}/Config/all2one/merged.json"
  COMMAND wuxia-config --merge ${WUXIA_ADS_FIXTURE_TABLE_DIRS} "${WUXIA_ADS_FIXTURE_GEN}/Config/all2one/merged.json"
  DEPENDS wuxia-config ${ads_fixture_tables}
  COMMENT "Merging the button fixture tables"
  VERBATIM)
add_custom_target(wuxia_ads_fixture_asset ALL DEPENDS "${WUXIA_ADS_FIXTURE_GEN}/Config/all2one/merged.json")
set(WUXIA_ADS_FIXTURE_SETTINGS "${CMAKE_CURRENT_BINARY_DIR}/fixture-assets/ads-settings.json")
file(WRITE "${WUXIA_ADS_FIXTURE_SETTINGS}" "{ \"generatedAssets\": \"${WUXIA_ADS_FIXTURE_GEN}\" }\n")
wuxia_cli_test(Cli.AdsFixtureAdvertButtonPaysUnderTheOfflinePlatform
  SETTINGS "EXPECT0=Ads \\[Image, Button, UIAdsButton\\]\n  GG \\[Image\\]\n  Caption \\[Text\\][^\n]*\n  NoAdsCard \\(inactive\\)"
           "EXPECT1=Result\n  Label \\[Text\\] \"广告奖励已发放\""
           "${WUXIA_NO_ERROR_LINE}"
  COMMAND $<TARGET_FILE:wuxia-idle> --headless --assets "${CMAKE_CURRENT_SOURCE_DIR}/fixtures/ui/ads"
          --settings "${WUXIA_ADS_FIXTURE_SETTINGS}" --script "${CMAKE_CURRENT_SOURCE_DIR}/fixtures/ui/ads/ads.script")
