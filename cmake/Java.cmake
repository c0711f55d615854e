# Playing needs no JDK. Where there is one, the game library gets its JNI entries. A search that found nothing is made
# again each time CMake runs, so a JDK that is installed later is noticed.

find_program(JAVAC javac)
if(JAVAC)
    file(REAL_PATH ${JAVAC} compiler)
    cmake_path(GET compiler PARENT_PATH jdkPrograms)
    find_program(JAVA java HINTS ${jdkPrograms} NO_DEFAULT_PATH)
    find_path(JNI_HEADERS jni.h HINTS ${jdkPrograms}/../include NO_DEFAULT_PATH)
endif()

if(JAVAC AND JAVA AND EXISTS ${JNI_HEADERS}/jni.h)
    set(JNI_OPTIONS -isystem${JNI_HEADERS} -isystem${JNI_HEADERS}/linux)
endif()
