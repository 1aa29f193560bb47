list(APPEND TB_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FileLock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Practice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgressTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordEvent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordFolder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordTotals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Recorder.cpp
)
# The record's file calls: the wide functions and LockFileEx on Windows,
# POSIX descriptors and flock elsewhere.
if(WIN32)
  list(APPEND TB_GAME_SOURCES ${CMAKE_CURRENT_LIST_DIR}/RecordFilesWindows.cpp)
else()
  list(APPEND TB_GAME_SOURCES ${CMAKE_CURRENT_LIST_DIR}/RecordFiles.cpp)
endif()
