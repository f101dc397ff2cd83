# Fails when an include runs upwards. Each layer may include itself and the layers it names
# below; every include names its layer.
#   cmake -DSOURCE_DIR=<src> -P check_layers.cmake
#
#   ui/app          the application: creates the windows in order
#   ui/mainwindow   the main window, which hosts the features
#   ui/features     one folder per feature: what it brings to the main window
#   ui/setup        the setup windows, which edit values and never see the main window
#   ui/widgets      the controls the windows are built from
#   features        what ties input, scanning and speech together
#   board           the board's rows and boxes
#   scan            the scanning engine and its switch filters
#   platform/*      one folder per subsystem, none including another
#   prediction     word prediction: base data, learned words, the predictor
#   settings, text  the settings file and its sections; text rules
#   core            integer rule, errors
cmake_policy(SET CMP0057 NEW)
set(platform_subsystems desktop keyboard serial sound speech)
set(platform platform/desktop platform/joystick platform/keyboard platform/serial platform/sound
    platform/speech)
set(below_core "")
set(below_text core)
set(below_settings core text)
set(below_prediction core text settings)
foreach(subsystem IN LISTS platform_subsystems)
    set(below_platform/${subsystem} core)
endforeach()
set(below_scan core text settings prediction ${platform})
set(below_board ${below_scan} scan)
set(below_features ${below_board} board)
set(below_ui/widgets ${below_features} features)
set(below_ui/setup ${below_ui/widgets} ui/widgets)
set(below_ui/features ${below_ui/setup} ui/setup)
set(below_ui/mainwindow ${below_ui/features} ui/features)
set(below_ui/app ${below_ui/mainwindow} ui/mainwindow)
set(layers core text settings prediction ${platform} scan board features ui/widgets ui/setup
    ui/features ui/mainwindow ui/app)

set(violations "")
foreach(layer IN LISTS layers)
    set(allowed ${layer} ${below_${layer}})
    file(GLOB_RECURSE files "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
    foreach(file IN LISTS files)
        file(RELATIVE_PATH relative "${SOURCE_DIR}" "${file}")
        file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" included "${line}")
            if(included MATCHES "\\.moc$")
                continue()
            endif()
            # The layer of an include is its longest known folder prefix.
            set(included_layer "")
            foreach(candidate IN LISTS layers)
                string(LENGTH "${candidate}" length)
                string(LENGTH "${included_layer}" best)
                if(included MATCHES "^${candidate}/" AND length GREATER best)
                    set(included_layer ${candidate})
                endif()
            endforeach()
            if(included_layer STREQUAL "")
                list(APPEND violations "${relative} includes ${included} without its layer")
            elseif(NOT included_layer IN_LIST allowed)
                list(APPEND violations "${relative} (${layer}) includes ${included}")
            endif()
        endforeach()
    endforeach()
endforeach()

# Every source belongs to a layer.
file(GLOB_RECURSE all_sources "${SOURCE_DIR}/*/*.h" "${SOURCE_DIR}/*/*.cpp")
foreach(file IN LISTS all_sources)
    file(RELATIVE_PATH relative "${SOURCE_DIR}" "${file}")
    set(known FALSE)
    foreach(layer IN LISTS layers)
        if(relative MATCHES "^${layer}/")
            set(known TRUE)
        endif()
    endforeach()
    if(NOT known)
        list(APPEND violations "${relative} lies in no layer")
    endif()
endforeach()

if(violations)
    list(JOIN violations "\n  " report)
    message(FATAL_ERROR "Layer rule broken:\n  ${report}")
endif()
message(STATUS "Layers: every include names its layer, none points upwards")
