#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2027 Rotulex developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the fuzz targets' seed corpora (fuzz/corpus/<target>/) from the tests' cases."""
import pathlib
import re
import shutil

CORPUS = pathlib.Path(__file__).resolve().parent / "corpus"

# A seed per test case: (file name, bytes). The name says why the case is there.
code128 = [
    ("set_a_export_number", b"A12345678901"),
    ("set_b_export_number", b"B12345678901"),
    ("set_a_import_number", b"A1234567890"),
    ("set_a_one_digit", b"A1"),
    ("set_a_check_value_63", b"A64628897514"),
    ("set_b_underscore", b"B_"),
    ("set_b_lower_case", b"Ba"),
    ("set_a_leading_space", b"A 12"),
    ("set_a_accented_letter", b"A\xe7"),
    ("set_c_pairs", b"C123456789012"),
    ("set_c_separator", b"C12-34"),
    ("set_c_empty", b"C"),
    ("set_c_no_digits", b"CABC"),
    ("set_c_odd_count", b"C123"),
    ("set_c_one_digit", b"C1"),
    ("set_c_export_number", b"C12345678901"),
    ("set_a_lower_case_dropped", b"AAb1{"),
    ("set_b_mixed", b"BAb1{"),
    ("set_a_lower_case_alone", b"Aabc"),
    ("set_a_control_characters", b"A\t12\r\n"),
    ("set_b_code_127", b"B1\x7f2"),
    ("lower_set_letters", b"aAb1{"),
    ("other_set_letter", b"XAb1{"),
    ("named_symbol_row", b"BDEL"),
    ("start_symbol_name", b"BSTART CODE C"),
]
code39 = [
    ("one_letter", b"A"),
    ("lower_case", b"abc"),
    ("empty", b""),
    ("star_inside", b"A*B"),
    ("stars_alone", b"***"),
    ("export_number", b"12345678901"),
    ("space_inside", b"CODE 39"),
    ("accented_letters", b"A\xe7\xe3O"),
    ("control_characters", b"1\t2\r\n"),
    ("symbols", b"-. $/+%"),
]
ean13 = [
    ("element_default_text", b"789786260021"),
    ("wrong_check_digit", b"7897862600212"),
    ("separators", b"7-897862-60002"),
    ("short_text", b"123"),
    ("leading_digit_8", b"800000000000"),
    ("no_digits", b"ABC"),
    ("brazilian", b"7891000315507"),
    ("german", b"4006381333931"),
    ("book_number", b"9780306406157"),
    ("upc_number", b"0012345678905"),
]
ean8 = [
    ("worked_example", b"9638507"),
    ("short_text", b"12"),
    ("first_seven_digits", b"1234567890"),
    ("with_check_digit", b"96385074"),
    ("another", b"40170725"),
    ("no_digits", b""),
]
upca = [
    ("worked_example", b"03600029145"),
    ("one_digit", b"1"),
    ("empty", b""),
    ("with_check_digit", b"036000291452"),
    ("another", b"012345678905"),
    ("nines", b"99999999999"),
]
i25 = [
    ("one_pair", b"12"),
    ("odd_count", b"1"),
    ("export_number", b"12345678901"),
    ("import_number", b"1234567890"),
    ("separator", b"12-34"),
    ("empty", b""),
    ("letters", b"abc"),
]
digits = [
    ("empty", b""),
    ("no_digit", b"ABC abc"),
    ("export_number", b"12345678901"),
    ("import_number_as_shown", b"21/1234567-8"),
    ("blanks_and_signs", b" -12 34+ "),
    ("latin1_and_utf8", b"1\xb92\xc2\xb93"),
]


def plan(variant, kind, copies, start_row, entries):
    return "\n".join([variant, kind, copies, start_row] + entries).encode()


export = [str(24100000001 + i) for i in range(27)]
imp = [str(2410000001 + i) for i in range(27)]
sheet_plan = [
    ("worked_example", plan("E", "DE", "2", "2", export[:3])),
    ("second_kind", plan("E", "DSE", "2", "2", export[:3])),
    ("empty_list_row_1", plan("E", "DE", "1", "1", [])),
    ("empty_list_row_10", plan("I", "DI", "1", "10", [])),
    ("row_10_one_entry", plan("E", "DE", "1", "10", export[:1])),
    ("row_11_empty_list", plan("E", "DE", "1", "11", [])),
    ("full_sheet", plan("I", "DSI", "1", "1", imp)),
    ("27_entries_row_2", plan("E", "DE", "1", "2", export)),
    ("28_entries", plan("E", "DE", "1", "1", export + export[:1])),
    ("nine_times_three", plan("I", "DI", "3", "1", imp[:9])),
    ("nine_times_three_row_2", plan("E", "DE", "3", "2", export[:9])),
    ("last_row", plan("E", "DSE", "1", "9", export[:3])),
    ("five_copies", plan("E", "DE", "5", "1", export[:1])),
    ("copies_01", plan("E", "DE", "01", "1", export[:3])),
    ("blanks_around", plan("I", "DI", " 2 ", " 3", imp[:2])),
    ("copies_plus", plan("E", "DE", "+2", "1", export[:1])),
    ("copies_letters", plan("E", "DE", "abc", "1", export[:3])),
    ("copies_empty", plan("E", "DE", "", "1", export[:3])),
    ("both_bad", plan("E", "DE", "abc", "linha", export[:3])),
    ("copies_blank_inside", plan("E", "DE", "1 2", "1", export[:1])),
    ("copies_decimal", plan("E", "DE", "2.0", "1", export[:1])),
    ("copies_beyond_64_bits", plan("E", "DE", "99999999999999999999", "1", export[:1])),
    ("copies_largest", plan("E", "DE", "2147483647", "1", export[:1])),
    ("copies_zero", plan("E", "DE", "0", "1", export[:3])),
    ("copies_negative", plan("E", "DE", "-2", "1", export[:3])),
    ("start_row_zero", plan("I", "DI", "1", "0", imp[:3])),
    ("start_row_smallest", plan("E", "DE", "1", "-2147483648", export[:3])),
]

# The whole-number and decimal cases of the conversions' tests, read from the test itself.
conversions_test = (CORPUS.parent.parent / "tests/platform/conversions_test.cpp").read_text()


def cases(test_name):
    body = conversions_test.split(f"TEST({test_name}, ", 1)[1].split("\n}\n", 1)[0]
    texts = re.findall(r'^\s*\{"((?:[^"\\]|\\.)*)",', body, re.M)
    return [bytes(t, "latin-1").decode("unicode_escape").encode("latin-1") for t in texts]


str_to_int = [(f"test_case_{k:02}", t) for k, t in enumerate(cases("StrToInt"))]
is_float = [(f"test_case_{k:02}", t) for k, t in enumerate(cases("IsFloatText"))]

# Number field: first byte bit 0 the variant (0 export, 1 import), bits 1-2 the form.
number_field = [
    ("export_complete", b"\x0024100000001"),
    ("import_complete", b"\x012410000001"),
    ("export_last_position_empty", b"\x002410000000"),
    ("import_last_position_empty", b"\x01241000000"),
    ("export_empty", b"\x00"),
    ("export_gap_between_digits", b"\x002400_0012345"),
    ("import_leading_gaps", b"\x01__10000001"),
    ("export_display_text", b"\x042410000000_-_"),
    ("import_display_text", b"\x0524/1000000-1"),
    ("design_mask_and_display", b"\x0699/9999999-9;0;_\n24/1000000-1"),
    ("design_mask_saving_literals", b"\x06999-9;1;*\n12*-3"),
]

# Pasted numbers: first byte bit 0 the variant, the rest (mod 31) the entries listed before.
pasted_numbers = [
    ("export_two_lines", b"\x0024100000001\n24100000002"),
    ("import_masked_crlf", b"\x0124/1000000-1\r\n24/1000000-2\r\n"),
    ("export_mixed_separators", b"\x002410000000-1;24100000002, 24100000003\t24100000004 24100000005"),
    ("export_malformed_in_the_middle", b"\x0024100000001\n2410a000002\n24100000003"),
    ("export_too_long_and_short", b"\x0024100000001\n241000000012\n123"),
    ("import_literal_out_of_place", b"\x01241/000000-1\n2410000001"),
    ("export_room_for_one", b"\x34" + b" ".join(b"241000000%02d" % k for k in range(1, 5))),
    ("export_full_list", b"\x36" + b"24100000001 x 123"),
    ("export_thirty", b"\x00" + b"\n".join(b"241000000%02d" % k for k in range(1, 31))),
    ("import_two_hundred_digits", b"\x01" + b"7" * 200 + b" 2410000001"),
    ("export_only_separators", b"\x00 ;,\t\r\n"),
    ("export_long_utf8_text", b"\x00" + "aaaaaaaaaaaaaaaaçççç".encode() + b" 24100000001"),
    ("export_control_characters", b"\x001\x012 24100000001"),
]

# Numbers found in a text: first byte mod 4 the program (DE/DSE, DI/DSI, DU-E, DUIMP), the rest
# (mod 31) the entries listed before; then the text, as clerks get one.
text_numbers = [
    ("due_email_line", b"\x02segue a DU-E 25BR001936066-3 para etiquetar"),
    ("duimp_extract_page", "\x03Extrato da Duimp 26BR0000258971-1\nDU-E 25BR001936066-3\n"
     "Declaração: 26/0153278-4".encode()),
    ("di_extract_line", "\x01Declaração: 26/0153278-4 e 2601532792".encode()),
    ("de_spreadsheet_with_header", b"\x00Processo;DE;Data\r\n1;2345678901-2;02/01/2027\r\n"),
    ("di_cnpj_date_telephone", b"\x01CNPJ 12.345.678/0001-90, 02/01/2027, (11) 3456-7890"),
    ("due_lower_case_and_wrong_check", b"\x0224br000017078-8 25BR001936066-4"),
    ("due_room_for_one", b"\x6a25BR001936066-3, 24BR000017078-8 e 21BR0166131863"),
    ("de_longer_runs", b"\x0012345678000190 123456789012 2345678901-2-3"),
    ("duimp_a_due_only", b"\x0321BR0166131863"),
    ("de_nothing_of_the_kind", b"\x00Bom dia, segue a planilha."),
]

print_offset = [
    ("as_written", b"1.5"),
    ("clerk_comma", b"-2,0"),
    ("rounds_out_of_range", b"10.05"),
    ("half_tenth", b"1.25"),
    ("queue_with_slashes", b"a/b\\c"),
    ("queue_utf8", "Impressão".encode("utf-8")),
    ("empty", b""),
]

targets = {
    "encode_code128": code128,
    "encode_code39": code39,
    "encode_ean13": ean13,
    "encode_ean8": ean8,
    "encode_upca": upca,
    "encode_interleaved2of5": i25,
    "digits_only": digits,
    "build_sheet_plan": sheet_plan,
    "str_to_int": str_to_int,
    "is_float_text": is_float,
    "number_field_text": number_field,
    "pasted_numbers": pasted_numbers,
    "text_numbers": text_numbers,
    "print_offset": print_offset,
}

for target, seeds in targets.items():
    folder = CORPUS / target
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    for name, data in seeds:
        (folder / name).write_bytes(data)
