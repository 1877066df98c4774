"""Validates JSON documents against a schema of docs/, with the JSON Schema validator of
Debian's python3-jsonschema; every warning is an error. Each object must also give its
members in the order the schema lists them: those of the schemas its allOf names first,
then its own, then those of its allOf branches.

    validate_json.py SCHEMA DOCUMENT...

Exit status 0 when every document is valid; otherwise the errors on standard output, 1.
"""
import json
import pathlib
import sys
import warnings

warnings.simplefilter("error")

from jsonschema import Draft202012Validator, RefResolver, ValidationError, validators  # noqa: E402


def listed_order(validator, schema):
    order = []
    for part in schema.get("allOf", []):
        if "$ref" in part:
            order += validator.resolver.resolve(part["$ref"])[1].get("properties", {})
    order += schema["properties"]
    for part in schema.get("allOf", []):
        order += part.get("then", {}).get("properties", {})
    return list(dict.fromkeys(order))


def ordered_properties(validator, properties, instance, schema):
    yield from Draft202012Validator.VALIDATORS["properties"](validator, properties, instance, schema)
    if validator.is_type(instance, "object"):
        order = listed_order(validator, schema)
        places = [order.index(name) for name in instance if name in order]
        if places != sorted(places):
            yield ValidationError(f"members {list(instance)} are not in the order the schema lists: {order}")


OrderedValidator = validators.extend(Draft202012Validator, {"properties": ordered_properties})


def main():
    schema_path = pathlib.Path(sys.argv[1])
    # The schemas name each other by their $id: all of docs/ is the store.
    store = {}
    for path in schema_path.parent.glob("*.schema.json"):
        schema = json.loads(path.read_text(encoding="utf-8"))
        Draft202012Validator.check_schema(schema)
        store[schema["$id"]] = schema
    schema = json.loads(schema_path.read_text(encoding="utf-8"))
    validator = OrderedValidator(schema, resolver=RefResolver.from_schema(schema, store=store))
    failed = False
    for name in sys.argv[2:]:
        with open(name, "rb") as f:
            document = json.loads(f.read().decode("utf-8", errors="strict"))
        for error in sorted(validator.iter_errors(document), key=str)[:20]:
            print(f"{name}: {list(error.absolute_path)}: {error.message}")
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
