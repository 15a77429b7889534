# Libraries the platform layer wraps; each is a Debian package that scripts/setup.sh installs.

find_package(pugixml REQUIRED)
find_package(CURL REQUIRED)
find_package(nlohmann_json REQUIRED)
# Only jni.h is needed by the library: on a phone the VM is handed over by the Java side.
# libjvm is linked into the tests alone, which start a VM of their own.
# Without a JAVA_HOME, the JDK of scripts/setup.sh's list is preferred over whatever else is around.
if(NOT JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME} AND IS_DIRECTORY /usr/lib/jvm/java-17-openjdk-amd64)
  set(JAVA_HOME /usr/lib/jvm/java-17-openjdk-amd64)
endif()
find_package(JNI REQUIRED COMPONENTS JVM)

# pugixml's static archive (built position-independent), so that the table reader's calls into it
# are direct calls; the game library keeps its symbols to itself (see the top CMakeLists.txt).
target_link_libraries(platform PUBLIC pugixml::static PRIVATE CURL::libcurl nlohmann_json::nlohmann_json)
target_include_directories(platform PUBLIC ${JNI_INCLUDE_DIRS})
include(${CMAKE_CURRENT_LIST_DIR}/Render.cmake)

# The JDK that FindJNI chose also compiles the tests' Java classes, so class and VM versions match.
get_filename_component(WUXIA_JAVA_HOME "${JAVA_INCLUDE_PATH}" DIRECTORY)
find_program(WUXIA_JAVAC javac HINTS "${WUXIA_JAVA_HOME}/bin" NO_DEFAULT_PATH)
if(NOT WUXIA_JAVAC)
  find_program(WUXIA_JAVAC javac REQUIRED)
endif()

# test_platform is defined later (tests/); wire its Java fixture and libjvm once it exists.
function(wuxia_platform_test_java)
  if(NOT TARGET test_platform)
    return()
  endif()
  set(java_sources ${CMAKE_SOURCE_DIR}/tests/platform/java/BridgeProbe.java)
  set(class_dir ${CMAKE_BINARY_DIR}/java-classes)
  add_custom_command(
    OUTPUT ${class_dir}/BridgeProbe.class
    COMMAND ${CMAKE_COMMAND} -E make_directory ${class_dir}
    COMMAND ${WUXIA_JAVAC} -encoding UTF-8 -d ${class_dir} ${java_sources}
    DEPENDS ${java_sources}
    COMMENT "Compiling the Java bridge test fixture")
  add_custom_target(platform_java_fixture DEPENDS ${class_dir}/BridgeProbe.class)
  add_dependencies(test_platform platform_java_fixture)
  target_link_libraries(test_platform PRIVATE ${JAVA_JVM_LIBRARY})
  get_filename_component(jvm_dir "${JAVA_JVM_LIBRARY}" DIRECTORY)
  set_property(TARGET test_platform APPEND PROPERTY BUILD_RPATH "${jvm_dir}")
  target_compile_definitions(test_platform PRIVATE WUXIA_JAVA_CLASS_DIR="${class_dir}")
  if(TARGET scramble)
    add_dependencies(test_platform scramble)
    target_compile_definitions(test_platform PRIVATE WUXIA_SCRAMBLE_TOOL="$<TARGET_FILE:scramble>")
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL wuxia_platform_test_java)

# test_jni: the library's natives under a real VM. Its Java classes (package Jni) are compiled into
# the build dir; the test loads libwuxia from Java so that JNI_OnLoad and the natives resolve.
function(wuxia_jni_test_java)
  if(NOT TARGET test_jni)
    return()
  endif()
  file(GLOB java_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/jni/java/Jni/*.java)
  set(class_dir ${CMAKE_BINARY_DIR}/jni-classes)
  add_custom_command(
    OUTPUT ${class_dir}/Jni/NativeCodeHelper.class
    COMMAND ${CMAKE_COMMAND} -E make_directory ${class_dir}
    COMMAND ${WUXIA_JAVAC} -encoding UTF-8 -d ${class_dir} ${java_sources}
    DEPENDS ${java_sources}
    COMMENT "Compiling the natives test fixture")
  add_custom_target(jni_java_fixture DEPENDS ${class_dir}/Jni/NativeCodeHelper.class)
  add_dependencies(test_jni jni_java_fixture)
  target_link_libraries(test_jni PRIVATE ${JAVA_JVM_LIBRARY})
  get_filename_component(jvm_dir "${JAVA_JVM_LIBRARY}" DIRECTORY)
  set_property(TARGET test_jni APPEND PROPERTY BUILD_RPATH "${jvm_dir}")
  target_compile_definitions(test_jni PRIVATE WUXIA_JNI_CLASS_DIR="${class_dir}"
                                              WUXIA_LIBRARY_FILE="$<TARGET_FILE:wuxia>")
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL wuxia_jni_test_java)
