# Compiles, and never links, the layers that use Qt for a system whose Qt is not at hand: against
# that system's own headers (the Win32 API, its C++ library) and the headers of another system's
# Qt 6, named by KTV_QT_COMPILE_CHECK_INCLUDE_DIR (on Debian /usr/include/x86_64-linux-gnu/qt6).
# Qt's headers differ between systems only in a few configuration headers, and choose their
# system's branches from the compiler's own macros; so this checks every #ifdef _WIN32 branch and
# every call against the real API, but not the link and not the behaviour.
#
# The picture libraries' headers (giflib, libjpeg) are taken from beside Qt's, each copied alone
# into the build folder, so that no other header of that system is seen.
set(ktvQtDir "${KTV_QT_COMPILE_CHECK_INCLUDE_DIR}")
set(ktvCheckHeaders "${CMAKE_BINARY_DIR}/qt-compile-check-include")
foreach(header gif_lib.h jpeglib.h jconfig.h jmorecfg.h)
  find_file(ktvHeader_${header} ${header} PATHS "${ktvQtDir}/.." "${ktvQtDir}/../.."
            NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT ktvHeader_${header})
    message(FATAL_ERROR "${header} not found beside ${ktvQtDir} (Debian: libgif-dev, libjpeg-dev)")
  endif()
  file(COPY "${ktvHeader_${header}}" DESTINATION "${ktvCheckHeaders}")
endforeach()

# Every source of the Qt layers, as the folders hold them.
file(GLOB ktvQtSources CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/platform/*.cpp
  ${CMAKE_SOURCE_DIR}/render/*.cpp
  ${CMAKE_SOURCE_DIR}/ui/*.cpp
  ${CMAKE_SOURCE_DIR}/details/*.cpp
  ${CMAKE_SOURCE_DIR}/tools/*.cpp
  ${CMAKE_SOURCE_DIR}/app/*.cpp
  ${CMAKE_SOURCE_DIR}/cli/*.cpp)

add_library(ktv_qt_compile_check OBJECT ${ktvQtSources})
target_compile_features(ktv_qt_compile_check PRIVATE cxx_std_20)
target_include_directories(ktv_qt_compile_check PRIVATE ${CMAKE_SOURCE_DIR})
target_include_directories(ktv_qt_compile_check SYSTEM PRIVATE "${ktvQtDir}" "${ktvCheckHeaders}")
foreach(module QtCore QtGui QtWidgets QtPrintSupport QtSvg)
  target_include_directories(ktv_qt_compile_check SYSTEM PRIVATE "${ktvQtDir}/${module}")
endforeach()
# As the layers' own targets define them.
target_compile_definitions(ktv_qt_compile_check PRIVATE NOMINMAX KTV_TOOL_RENDER=1)
