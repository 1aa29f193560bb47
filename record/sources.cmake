list(APPEND TB_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FileLock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Practice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgressTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordEvent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordFolder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordTotals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Recorder.cpp
)
