list(APPEND TB_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AppDelegate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AssetFolder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommandLine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeadlessSession.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeptSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LearningRecord.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsFile.cpp
)
# The program's own file: from the system on Windows, from /proc elsewhere;
# and on Windows the UTF-8 command line and byte-true standard streams.
if(WIN32)
  list(APPEND TB_GAME_SOURCES ${CMAKE_CURRENT_LIST_DIR}/RunningExecutableWindows.cpp
                              ${CMAKE_CURRENT_LIST_DIR}/WindowsStart.cpp)
else()
  list(APPEND TB_GAME_SOURCES ${CMAKE_CURRENT_LIST_DIR}/RunningExecutable.cpp)
endif()
