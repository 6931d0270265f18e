# Turns a Hunspell dictionary into a plain list of terms, one a line: drops the
# count line and the header block under it (the lines before the first term that
# are empty or begin with a blank or a tab), writes the cleaned dictionary with a
# true count line, and expands its affix flags with unmunch.
#
# cmake -DDICTIONARY=<.dic> -DAFFIX_FILE=<.aff> -DUNMUNCH=<program>
#       -DCLEANED_DICTIONARY=<.dic> -DTERM_LIST=<.txt> -DUNMUNCH_LOG=<.log>
#       -P expanddictionary.cmake

foreach(variable DICTIONARY AFFIX_FILE UNMUNCH CLEANED_DICTIONARY TERM_LIST UNMUNCH_LOG)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "expanddictionary.cmake needs -D${variable}=...")
    endif()
endforeach()

file(READ "${DICTIONARY}" content)
# Matched rather than replaced: REGEX REPLACE would apply ^ again after each match.
string(REGEX MATCH "^[^\n]*\n(([ \t\r][^\n]*)?\n)*" header "${content}")
string(LENGTH "${header}" header_length)
string(SUBSTRING "${content}" ${header_length} -1 body)

string(LENGTH "${body}" body_length)
if(body_length EQUAL 0)
    message(FATAL_ERROR "${DICTIONARY} holds no terms")
endif()
math(EXPR last_index "${body_length} - 1")
string(SUBSTRING "${body}" ${last_index} 1 last_character)
if(NOT last_character STREQUAL "\n")
    string(APPEND body "\n")
    math(EXPR body_length "${body_length} + 1")
endif()

# Every term ends with a line feed, so the line feeds count the terms.
string(REPLACE "\n" "" without_line_feeds "${body}")
string(LENGTH "${without_line_feeds}" rest_length)
math(EXPR term_count "${body_length} - ${rest_length}")
file(WRITE "${CLEANED_DICTIONARY}" "${term_count}\n${body}")

# unmunch reports every line of the affix file that it parses on stderr.
execute_process(
    COMMAND "${UNMUNCH}" "${CLEANED_DICTIONARY}" "${AFFIX_FILE}"
    OUTPUT_FILE "${TERM_LIST}"
    ERROR_FILE "${UNMUNCH_LOG}"
    RESULT_VARIABLE unmunch_result)
if(NOT unmunch_result EQUAL 0)
    file(REMOVE "${TERM_LIST}")
    message(FATAL_ERROR "unmunch failed (${unmunch_result}); its messages are in ${UNMUNCH_LOG}")
endif()
