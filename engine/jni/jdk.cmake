# Finds the JDK that the JNI host, the desktop host app and their tests use.
#
# JAVA_HOME is taken from the javac on the PATH (through its links to the real
# JDK folder), so the build needs neither a JAVA_HOME in the environment nor a
# default-java link. -DJAVA_HOME=... picks another JDK.
if(NOT JAVA_HOME)
  find_program(TB_JAVAC javac)
  if(TB_JAVAC)
    file(REAL_PATH "${TB_JAVAC}" tb_javac_real)
    get_filename_component(tb_jdk_bin "${tb_javac_real}" DIRECTORY)
    get_filename_component(tb_jdk "${tb_jdk_bin}" DIRECTORY)
    set(JAVA_HOME "${tb_jdk}" CACHE PATH "The JDK the JNI host is built against")
  endif()
endif()

find_package(JNI COMPONENTS JVM)
find_package(Java 11 COMPONENTS Development)
