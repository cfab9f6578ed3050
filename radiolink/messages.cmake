# The network layer, the MAP27 message encoders and decoder, and the control
# surface, on top of the link layers.
target_sources(trv_radiolink PRIVATE
    src/bit_packing.cpp src/map27_encoders.cpp src/map27_decoder.cpp src/network_layer.cpp
    src/map27_errors.cpp src/map27_ctrl.cpp)
target_link_libraries(trv_radiolink PUBLIC trv_text)
trv_strings(trv_radiolink NAMESPACE trv::radiolink::texts TABLE strings/en.tsv)

trv_test(radiolink_message_tests LABEL radiolink
    SOURCES tests/map27_encoders_test.cpp tests/map27_decoder_test.cpp tests/network_layer_test.cpp tests/map27_ctrl_test.cpp
    LIBS trv_radiolink)
target_include_directories(radiolink_message_tests PRIVATE src)

trv_fuzz(map27_decoder SOURCES fuzz/map27_decoder_fuzz.cpp LIBS trv_radiolink)
if(TRV_FUZZ)
  target_include_directories(fuzz_map27_decoder PRIVATE src)
endif()
