#!/usr/bin/env python3
"""Validates report documents against the report's JSON Schema (draft 2020-12).

Usage: validate_report.py SCHEMA FILE...   Exit status 1 names each invalid file.
"""
import json
import sys

import jsonschema


def validator(schema_path):
    with open(schema_path, encoding="utf-8") as f:
        schema = json.load(f)
    jsonschema.Draft202012Validator.check_schema(schema)
    return jsonschema.Draft202012Validator(schema, format_checker=jsonschema.Draft202012Validator.FORMAT_CHECKER)


def problems(check, document):
    return [f"{'/'.join(map(str, e.absolute_path)) or '(document)'}: {e.message}" for e in check.iter_errors(document)]


def main():
    check = validator(sys.argv[1])
    status = 0
    for path in sys.argv[2:]:
        with open(path, encoding="utf-8") as f:
            found = problems(check, json.load(f))
        for problem in found:
            print(f"{path}: {problem}")
        status |= bool(found)
    return status


if __name__ == "__main__":
    sys.exit(main())
